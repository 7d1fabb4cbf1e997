#pragma once
// Class 0x82FF: a counted handle on the process-wide module registry (every instance reads and
// writes the one map).
#include "framework/interfaces/IOvMainObjectMediator.h"

namespace ov {

class COvMainObjectMediator final : public IOvMainObjectMediator {
public:
    static constexpr u32 kClassId = 0x82FF;

    COvMainObjectMediator() = default;  // count 0
    COvMainObjectMediator(const COvMainObjectMediator&) = delete;
    COvMainObjectMediator& operator=(const COvMainObjectMediator&) = delete;

    i32 QueryInterface(u32 iid, void** out) override;
    i32 AddRef() override { return ++refs_; }
    i32 Release() override;

    bool Initialize() override { return true; }
    void Terminate() override {}
    IOvErrorFacade* GetErrorFacade(i32 moduleId) override;
    IOvRM5DeviceControl* GetDeviceControl(i32 moduleId) override;
    bool Register(i32 moduleId, ModuleRecord* record) override;
    bool Unregister(i32 moduleId) override;
    bool IsEmpty() override;

private:
    ~COvMainObjectMediator() override = default;
    i32 refs_ = 0;
};

}  // namespace ov
