#pragma once
// Class 0x8202: resolves source, item and data-object ids to the module's open objects, through the
// module object's child manager (one reference held from SetModule until SetModule(null)).
#include "framework/interfaces/IOvObjectMediator.h"

namespace ov {

class COvObjectMediator final : public IOvObjectMediator {
public:
    static constexpr u32 kClassId = 0x8202;

    COvObjectMediator() = default;  // count 0
    COvObjectMediator(const COvObjectMediator&) = delete;
    COvObjectMediator& operator=(const COvObjectMediator&) = delete;

    i32 QueryInterface(u32 iid, void** out) override;
    i32 AddRef() override { return ++refs_; }
    i32 Release() override;

    IOvChildManager* GetModule() override { return module_; }
    IOvUnknown* FindSource(u32 sourceId) override;
    IOvUnknown* FindItem(u32 sourceId, u32 itemId) override;
    IOvUnknown* FindDataObject(u32 sourceId, u32 itemId, u32 dataObjectId) override;
    void SetModule(IOvUnknown* module) override;

private:
    ~COvObjectMediator() override { ReleaseInterface(module_); }
    i32 refs_ = 0;
    IOvChildManager* module_ = nullptr;
};

}  // namespace ov
