#pragma once
// The generic command class: a start-only capability (type 0) that sends one camera command, with
// an observer part (interface 9) through which its availability rule follows its siblings. Start
// is its only command and needs operation bit 1; anything else is kind 1.
#include "capabilities/skeleton/ChangeEvents.h"
#include "capabilities/skeleton/PropertyLinks.h"
#include "framework/capability/COvCapProcess.h"
#include "framework/interfaces/IOvCapabilityManager.h"

namespace ov {

class COvPropertyCommand : public COvCapProcess, public IOvIDObserver {
public:
    explicit COvPropertyCommand(const PropertyClassDescriptor& descriptor) : links_(descriptor) {}
    ~COvPropertyCommand() override { ReleaseInterface(eventSink_); }

    OV_CAP_FORWARD_UNKNOWN(COvCapProcess)

    bool Initialize() override;
    u32 Operation(u32 command, u32 dataType, TARNData data, OvTask* task) override;
    bool OnIDChanged(u32 capabilityId, u32 notify) override;

    const PropertyClassDescriptor& Descriptor() const { return links_.Descriptor(); }
    PropertyLinks& Links() { return links_; }

protected:
    // The request of a start: the device id and the command's parameters. A class with parameters
    // fills them here.
    virtual void FillStart(DeviceValueRecord&) {}
    // After a successful start.
    virtual bool Started() { return true; }
    // For a class with a permission of its own: Start with the unavailable bit cleared, or neither
    // Start nor availability; the class's operations event when the operations changed (notify not 0).
    void PermitStart(bool permitted, u32 notify);
    // What a class with a start of its own checks before it asks the camera anything: Start is the
    // command and permitted (else kind 1), the parent's capability manager is there and the links are
    // bound (else kind 5), the camera's status lets commands through. The manager, or null with the
    // error set.
    OvRef<IOvCapabilityManager> StartChecks(u32 command);
    IOvEventProc* EventSink() const { return eventSink_; }
    void FireEvent(u32 event, u64 data) {
        if (eventSink_ != nullptr) eventSink_->Fire(event, data);
    }

private:
    PropertyLinks links_;
    IOvEventProc* eventSink_ = nullptr;  // its base has none: an own member, released first
};

}  // namespace ov
