/*
 * Keeps identity values as plain numbers that read zero until set, and stores whatever the setters
 * are given without checking it. Interface queries and reference counts go to the owner, so
 * holding this member keeps the whole object alive.
 */
#pragma once
// The identity member of every object: module, source, third, item and data-object ids and the kind.
#include "framework/core/COvError.h"
#include "framework/interfaces/IOvIDControl.h"

namespace ov {

class COvIDControl final : public IOvIDControl {
public:
    COvIDControl(IOvUnknown* owner, IOvError* error) : owner_(owner), error_(error) {}
    COvIDControl(const COvIDControl&) = delete;
    COvIDControl& operator=(const COvIDControl&) = delete;

    i32 QueryInterface(u32 iid, void** out) override { return owner_->QueryInterface(iid, out); }
    i32 AddRef() override { return owner_->AddRef(); }
    i32 Release() override { return owner_->Release(); }

    u32 GetModuleId() override { return moduleId_; }
    u32 GetSourceId() override { return sourceId_; }
    u32 GetThirdId() override { return thirdId_; }
    u32 GetItemId() override { return itemId_; }
    u32 GetDataObjectId() override { return dataObjectId_; }
    u32 GetKind() override { return kind_; }
    void SetModuleId(u32 id) override { moduleId_ = id; }
    void SetSourceId(u32 id) override { sourceId_ = id; }
    void SetThirdId(u32 id) override { thirdId_ = id; }
    void SetItemId(u32 id) override { itemId_ = id; }
    void SetDataObjectId(u32 id) override { dataObjectId_ = id; }
    void SetKind(u32 kind) override { kind_ = kind; }
    // Returns false, with the owner's error set, when the other object offers no id interface.
    bool CopyFrom(IOvUnknown* other) override;

private:
    // Not counted: the owner's lifetime covers this member, and a reference back to it would keep
    // the object from ever being freed.
    IOvUnknown* owner_;
    IOvError* error_;
    u32 moduleId_ = 0;
    u32 sourceId_ = 0;
    u32 thirdId_ = 0;
    u32 itemId_ = 0;
    u32 dataObjectId_ = 0;
    u32 kind_ = 0;
};

}  // namespace ov
