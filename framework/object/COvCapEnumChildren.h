#pragma once
// Class 0x50F0: the transient capability that carries the child-enumeration command (13). It asks
// the object's child manager to enumerate and fires AddChild for every child id, highest first.
// It always finishes inside the call.
#include "framework/core/COvError.h"
#include "framework/interfaces/IOvCapability.h"
#include "framework/object/COvParent.h"

namespace ov {

class COvCapEnumChildren final : public IOvCapability {
public:
    static constexpr u32 kClassId = 0x50F0;

    COvCapEnumChildren() = default;  // count 0: the creator's QueryInterface takes the first reference
    COvCapEnumChildren(const COvCapEnumChildren&) = delete;
    COvCapEnumChildren& operator=(const COvCapEnumChildren&) = delete;

    i32 QueryInterface(u32 iid, void** out) override;
    i32 AddRef() override { return ++refs_; }
    i32 Release() override;

    bool AbortTask(OvTask) override { return true; }
    bool GetCapInfo(TARNCapInfoRecord*) override { return true; }
    u32 Operation(u32 command, u32 dataType, TARNData data, OvTask* task) override;
    u32 Poll(OvTask) override { return kOvStep_Done; }

    bool Done() const { return done_; }

private:
    ~COvCapEnumChildren() override = default;
    u32 Fail(u32 kind, u32 location);

    i32 refs_ = 0;
    COvError error_{this};
    COvParent parent_{this};
    bool done_ = false;
};

}  // namespace ov
