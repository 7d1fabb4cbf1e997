#pragma once
// What every capability shares: one plain reference count, its error carrier and parent link (both
// forward to it), its description, GetCapInfo, the default slots and the first checks of a command.
// Classes that add interfaces re-declare the three IOvUnknown slots (OV_CAP_FORWARD_UNKNOWN) and
// answer their own interface ids before falling back to their base's QueryInterface.
#include "contracts/ErrorKinds.h"
#include "contracts/TarnRecords.h"
#include "framework/capability/CapabilityCommands.h"
#include "framework/capability/CapabilityDescription.h"
#include "framework/core/COvError.h"
#include "framework/interfaces/IOvCapability.h"
#include "framework/interfaces/IOvCapabilityManager.h"
#include "framework/interfaces/IOvIDControl.h"
#include "framework/interfaces/IOvInitialize.h"
#include "framework/interfaces/IOvRM5DeviceControl.h"
#include "framework/object/COvParent.h"

namespace ov {

// For a class that adds interfaces to its base: one count, one identity for all of them.
#define OV_CAP_FORWARD_UNKNOWN(Base)                              \
    ::ov::i32 QueryInterface(::ov::u32 iid, void** out) override; \
    ::ov::i32 AddRef() override { return Base::AddRef(); }        \
    ::ov::i32 Release() override { return Base::Release(); }

class COvCapBase : public IOvCapability, public IOvInitialize {
public:
    COvCapBase(const COvCapBase&) = delete;
    COvCapBase& operator=(const COvCapBase&) = delete;

    // 0 and 0x8001 the capability, 1 the carrier, 2 the parent link, 3 IOvInitialize.
    i32 QueryInterface(u32 iid, void** out) override;
    i32 AddRef() override { return ++refs_; }
    i32 Release() override;

    bool AbortTask(OvTask) override { return true; }
    bool GetCapInfo(TARNCapInfoRecord* record) override;
    u32 Poll(OvTask) override { return kOvStep_Done; }

    void Terminate() override {}

    // The class's kOvTARNCapType_* constant.
    virtual u32 CapType() const = 0;

    IOvUnknown* Identity() { return static_cast<IOvCapability*>(this); }
    COvError& Error() { return error_; }
    COvParent& ParentLink() { return parent_; }
    const CapabilityDescription& Description() const { return description_; }
    u32 CapabilityId() const { return description_.capabilityId; }
    u32 Operations() const { return description_.operations; }
    void SetDescription(const CapabilityDescription& description) { description_ = description; }
    void SetOperations(u32 bits) { description_.operations = bits; }
    void SetVisibility(u32 bits) { description_.visibility = bits; }

protected:
    COvCapBase();
    ~COvCapBase() override = default;

    // Sets the error (unit of the value capabilities) and answers the failed step.
    u32 Fail(u32 kind);
    // After a failed device access: kind 112 (the device layer refused for the camera's state)
    // counts as done.
    u32 ToleratedStep() { return error_.GetCode() == kOvErrorKind_DeviceStateRefused ? kOvStep_Done : kOvStep_Failed; }

    // Steps 1 to 3 of every command: handled command (kind 1), operation bit (kind 1), data type
    // (kind 2). dataTypeFirst tests the data type against all of the class's types before the
    // command. A null host pointer for a pointer data type is refused with kind 3. Answers true
    // when the command may go on; false with the error set.
    bool CheckCommand(CapCommandRules rules, u32 command, u32 dataType, TARNData data, bool dataTypeFirst = false);

    // For Initialize: the owner's pieces through the parent link; null with kind 5 when missing.
    // The device control is kept without a reference (the owner outlives its capabilities).
    IOvRM5DeviceControl* LinkDeviceControl();
    // One reference for the caller.
    IOvIDControl* QueryOwnerIds();
    OvRef<IOvCapabilityManager> QueryOwnerManager();

    // Writes the interface, adds one reference and answers kOvS_OK.
    i32 Answer(void* itf, void** out) {
        *out = itf;
        AddRef();
        return kOvS_OK;
    }

private:
    i32 refs_ = 0;
    COvError error_;
    COvParent parent_;
    CapabilityDescription description_{};
};

}  // namespace ov
