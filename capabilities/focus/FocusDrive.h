#pragma once
// Focusing and releasing: AF capture (autofocus then capture, one start), contrast AF (a command
// and a status rather than a stored setting) and its area, the manual focus drive and the step it
// sends, and the camera's AF area point. All but the area point are offered only while live view runs with a lens
// that drives; AF capture also refuses long and special shutter speeds.
#include "capabilities/skeleton/COvAlwaysWrittenValue.h"
#include "capabilities/skeleton/COvPropertyCap.h"
#include "capabilities/skeleton/COvPropertyCommand.h"
#include "capabilities/skeleton/COvSetOnlyPoint.h"
#include "capabilities/skeleton/COvSetOnlyValue.h"

namespace ov {

class COvCapAFCapture : public COvPropertyCommand {
public:
    explicit COvCapAFCapture(const PropertyClassDescriptor& descriptor) : COvPropertyCommand(descriptor) {}

    u32 Operation(u32 command, u32 dataType, TARNData data, OvTask* task) override;
    bool OnIDChanged(u32 capabilityId, u32 notify) override;

private:
    bool Unavailable();
    // After a capture: the flash status is read again when it said 0.
    u32 RefreshFlashStatus();
};

// A command, not a setting: written every time, also when it equals the last one.
class COvCapContrastAF : public COvAlwaysWrittenValue {
public:
    explicit COvCapContrastAF(const PropertyClassDescriptor& descriptor) : COvCapContrastAF(descriptor, 0) {}

    // The poll: 16, or 17 and 18 for the camera's two refusals that are statuses.
    bool ReadFromDevice() override;
    // 1 starts, 0 stops; anything else is kind 3.
    bool WriteToDevice() override;
    bool OnIDChanged(u32 capabilityId, u32 notify) override;

protected:
    // The first command parameter of the poll, the start and the stop: the camera family's.
    COvCapContrastAF(const PropertyClassDescriptor& descriptor, i32 firstParameter)
        : COvAlwaysWrittenValue(descriptor), firstParameter_(firstParameter) {}

private:
    i32 firstParameter_;
};

class COvCapMFDrive : public COvSetOnlyValue {
public:
    explicit COvCapMFDrive(const PropertyClassDescriptor& descriptor) : COvSetOnlyValue(descriptor) {}

    // The value and the step of MFDriveStep, truncated.
    bool WriteToDevice() override;
    bool OnIDChanged(u32 capabilityId, u32 notify) override;
};

// Held in the module only; it travels with the next manual drive.
class COvCapMFDriveStep : public COvPropertyCap<COvCapRange> {
public:
    explicit COvCapMFDriveStep(const PropertyClassDescriptor& descriptor) : COvPropertyCap(descriptor) {}

    bool ReadFromDevice() override { return true; }
    bool WriteToDevice() override { return true; }
    bool OnIDChanged(u32 capabilityId, u32 notify) override;
};

// Moves the contrast-AF area: a point that is only set, always sent, and tells no observer.
class COvCapContrastAFArea : public COvSetOnlyPoint {
public:
    explicit COvCapContrastAFArea(const PropertyClassDescriptor& descriptor)
        : COvSetOnlyPoint(descriptor, CameraCommand::ChangeContrastAFArea) {}

    bool OnIDChanged(u32 capabilityId, u32 notify) override;
};

// The camera's point and its default.
class COvCapAFAreaPoint final : public COvPropertyCap<COvCapUnsignedInteger> {
public:
    explicit COvCapAFAreaPoint(const PropertyClassDescriptor& descriptor) : COvPropertyCap(descriptor) {}

    bool ReadFromDevice() override;
};

}  // namespace ov
