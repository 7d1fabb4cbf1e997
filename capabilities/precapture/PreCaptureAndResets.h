#pragma once
// Commands that prepare or reset the camera, each completing inside the call: the pre-capture and
// its asynchronous twin (a status check first, the selected white-balance preset sent along, their
// own observers told after each start; withdrawn with event 4 while live view, the shutter, the lens,
// HDR, log output, the exposure mode or spot white balance forbid it), and the resets of the custom
// settings and of the file number (the shared reset rules, event 267).
#include "capabilities/skeleton/COvPropertyCommand.h"
#include "framework/capability/COvIDObserverSubject.h"

namespace ov {

class COvCapPreCaptureCommand : public COvPropertyCommand {
public:
    // refusesLongExposure: also unavailable at a shutter speed longer than 30 seconds.
    COvCapPreCaptureCommand(const PropertyClassDescriptor& descriptor, bool refusesLongExposure)
        : COvPropertyCommand(descriptor), refusesLongExposure_(refusesLongExposure) {}

    // Adds 8: its own observer subject.
    OV_CAP_FORWARD_UNKNOWN(COvPropertyCommand)

    void Terminate() override { subject_.ReleaseAll(); }
    u32 Operation(u32 command, u32 dataType, TARNData data, OvTask* task) override;
    bool OnIDChanged(u32 capabilityId, u32 notify) override;

    COvIDObserverSubject& Subject() { return subject_; }

protected:
    // What the start sends beside the third id: the selected white-balance preset (kind 5 without
    // one). Another camera family may send nothing.
    virtual bool PrepareStart(IOvCapabilityManager& manager, DeviceValueRecord& record);
    // The module's reasons to withdraw the start.
    virtual bool Unavailable();

private:
    u32 Refuse(u32 kind, u32 line);

    bool refusesLongExposure_;
    COvIDObserverSubject subject_{Identity()};
};

class COvCapPreCapture final : public COvCapPreCaptureCommand {
public:
    explicit COvCapPreCapture(const PropertyClassDescriptor& descriptor) : COvCapPreCaptureCommand(descriptor, true) {}
};

class COvCapPreCaptureAsync final : public COvCapPreCaptureCommand {
public:
    explicit COvCapPreCaptureAsync(const PropertyClassDescriptor& descriptor)
        : COvCapPreCaptureCommand(descriptor, false) {}
};

// The shared reset rule (the file number's also watches HDR): the command skeleton does it all.
class COvCapResetCustomSetting final : public COvPropertyCommand {
public:
    using COvPropertyCommand::COvPropertyCommand;
};

class COvCapResetFileNumber final : public COvPropertyCommand {
public:
    using COvPropertyCommand::COvPropertyCommand;
};

}  // namespace ov
