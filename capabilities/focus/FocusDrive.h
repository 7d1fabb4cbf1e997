#pragma once
// Focusing and releasing: AF capture (autofocus then capture, one start), contrast AF (a command
// and a status rather than a stored setting) and its area, the manual focus drive and the step it
// sends, and the camera's AF area point. All but the area point are offered only while live view runs with a lens
// that drives; AF capture also refuses long and special shutter speeds.
#include <span>

#include "capabilities/skeleton/COvAlwaysWrittenValue.h"
#include "capabilities/skeleton/COvPropertyCap.h"
#include "capabilities/skeleton/COvPropertyCommand.h"
#include "capabilities/skeleton/COvSetOnlyPoint.h"
#include "capabilities/skeleton/COvSetOnlyValue.h"

namespace ov {

// When contrast AF and the manual drive are offered: live view runs (as the module reads its status)
// with a lens that gives data, in a focus mode other than 0 (nor 4 where the rule says so), without
// the lens warning where the rule watches it.
struct LiveFocusRule {
    bool refusesFocusMode4;
    bool refusesRetractedLens;
    bool (*liveViewRuns)(i32 liveViewStatus);
};

// When the contrast-AF area can be moved: at that live-view status, and not while spot white balance
// measures where the rule says so.
struct ContrastAFAreaRule {
    i32 movableLiveViewStatus;
    bool refusedBySpotWB;
};

class COvCapAFCapture : public COvPropertyCommand {
public:
    explicit COvCapAFCapture(const PropertyClassDescriptor& descriptor);

    u32 Operation(u32 command, u32 dataType, TARNData data, OvTask* task) override;
    // Start and the unavailable bit for a watched sibling; event 4 when either changed.
    bool OnIDChanged(u32 capabilityId, u32 notify) override;

protected:
    // The siblings whose change can withdraw the capture, and the module's reasons to withdraw it.
    COvCapAFCapture(const PropertyClassDescriptor& descriptor, std::span<const u32> watches)
        : COvPropertyCommand(descriptor), watches_(watches) {}
    virtual bool Unavailable();

private:
    // After a capture: the flash status is read again when it said 0.
    u32 RefreshFlashStatus();

    std::span<const u32> watches_;
};

// A command, not a setting: written every time, also when it equals the last one.
class COvCapContrastAF : public COvAlwaysWrittenValue {
public:
    explicit COvCapContrastAF(const PropertyClassDescriptor& descriptor);

    // The poll: 16, or 17 and 18 for the camera's two refusals that are statuses.
    bool ReadFromDevice() override;
    // 1 starts, 0 stops; anything else is kind 3.
    bool WriteToDevice() override;
    bool OnIDChanged(u32 capabilityId, u32 notify) override;

protected:
    // The first command parameter of the poll, the start and the stop, and the rule: the camera family's.
    COvCapContrastAF(const PropertyClassDescriptor& descriptor, i32 firstParameter, const LiveFocusRule& rule)
        : COvAlwaysWrittenValue(descriptor), firstParameter_(firstParameter), rule_(rule) {}

private:
    i32 firstParameter_;
    LiveFocusRule rule_;
};

class COvCapMFDrive : public COvSetOnlyValue {
public:
    explicit COvCapMFDrive(const PropertyClassDescriptor& descriptor);

    // The value and the step of MFDriveStep, truncated.
    bool WriteToDevice() override;
    bool OnIDChanged(u32 capabilityId, u32 notify) override;

protected:
    COvCapMFDrive(const PropertyClassDescriptor& descriptor, const LiveFocusRule& rule)
        : COvSetOnlyValue(descriptor), rule_(rule) {}

private:
    LiveFocusRule rule_;
};

// Held in the module only; it travels with the next manual drive.
class COvCapMFDriveStep : public COvPropertyCap<COvCapRange> {
public:
    explicit COvCapMFDriveStep(const PropertyClassDescriptor& descriptor);

    bool ReadFromDevice() override { return true; }
    bool WriteToDevice() override { return true; }
    bool OnIDChanged(u32 capabilityId, u32 notify) override;

protected:
    COvCapMFDriveStep(const PropertyClassDescriptor& descriptor, const LiveFocusRule& rule)
        : COvPropertyCap(descriptor), rule_(rule) {}

private:
    LiveFocusRule rule_;
};

// Moves the contrast-AF area: a point that is only set, always sent, and tells no observer.
class COvCapContrastAFArea : public COvSetOnlyPoint {
public:
    explicit COvCapContrastAFArea(const PropertyClassDescriptor& descriptor);

    bool OnIDChanged(u32 capabilityId, u32 notify) override;

protected:
    COvCapContrastAFArea(const PropertyClassDescriptor& descriptor, const ContrastAFAreaRule& rule)
        : COvSetOnlyPoint(descriptor, CameraCommand::ChangeContrastAFArea), rule_(rule) {}

private:
    ContrastAFAreaRule rule_;
};

// The camera's point and its default.
class COvCapAFAreaPoint final : public COvPropertyCap<COvCapUnsignedInteger> {
public:
    explicit COvCapAFAreaPoint(const PropertyClassDescriptor& descriptor) : COvPropertyCap(descriptor) {}

    bool ReadFromDevice() override;
};

}  // namespace ov
