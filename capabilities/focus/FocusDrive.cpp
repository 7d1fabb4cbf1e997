/*
 * Drives focus and AF capture by camera commands and decides when each of these settings may be
 * used. Changes of sibling values arrive through OnIDChanged, which works out availability again
 * and grants or withdraws Start or Set; an event goes out when that alters something and
 * notification is wanted. Rules passed to the constructors hold the conditions that differ between
 * the live-view settings. The commands read some siblings, such as the drive step and the save
 * media, at the moment they are sent.
 */
#include "capabilities/focus/FocusDrive.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "capabilities/PropertyClassFamilies.h"
#include "capabilities/exposure/COvCapShutterSpeed.h"
#include "capabilities/skeleton/CameraStateBits.h"
#include "capabilities/skeleton/OperationGrant.h"
#include "contracts/CapabilityIds.h"
#include "framework/capability/CapabilityEvents.h"
#include "contracts/ErrorKinds.h"

namespace ov {

namespace {

// Shutter-speed codes that name no exposure time; bulb refuses AF capture, time makes it unavailable.
constexpr i32 kShutterRefusesCapture = static_cast<i32>(kOvShutterSpeed_Bulb);
constexpr i32 kShutterUnavailable = static_cast<i32>(kOvShutterSpeed_Time);
constexpr i32 kShutterSpecials[] = {0,
                                    static_cast<i32>(kOvShutterSpeed_Bulb),
                                    static_cast<i32>(kOvShutterSpeed_FlashSync),
                                    static_cast<i32>(kOvShutterSpeed_Time),
                                    999,
                                    -999,
                                    -1};
constexpr double kLongestCaptureSeconds = 30.0;
// Movie screen sizes at which AF capture is refused in movie live view on the masked models.
constexpr i32 kMovieSizesRefusingCapture[] = {22, 23};
constexpr u32 kModelMaskRefusingCapture = 0x3;
// The refusals: status bit 6 and shutter speed 555 give kOvErrorKind_BulbRefused; the camera's two
// refusals of a capture (kOvErrorKind_CaptureRefused, kOvErrorKind_CaptureBusy) the capability reports
// under its own location.

constexpr u32 kCaptureWatches[] = {kOvCapId_ShutterSpeed,       kOvCapId_LiveViewSelector, kOvCapId_SpotWBMode,
                                   kOvCapId_RetractableLensWarningStatus, kOvCapId_MovieLogOutput,
                                   kOvCapId_LiveViewStatus,     kOvCapId_MovieScreenSize};

// The focus mode in which the lens is not driven by hand.
constexpr i32 kFocusModeNoManualDrive = 4;

// The contrast-AF parameters and the statuses its poll answers.
constexpr i32 kContrastAFStart = 2;
constexpr i32 kContrastAFStop = 0;
constexpr i32 kContrastAFPoll = 1;
// The status values lie outside the 0 and 1 that a write accepts, so a status left by a poll
// cannot be sent back as a command.
constexpr u32 kContrastAFIdle = 16;
constexpr u32 kContrastAFBusy = 17;    // the camera's kind 70
constexpr u32 kContrastAFFailed = 18;  // the camera's kind 32

template <class Range, class V>
bool Contains(const Range& range, V value) {
    return std::find(std::begin(range), std::end(range), value) != std::end(range);
}

// Needed beside the template because a braced list cannot be deduced as its Range parameter.
bool Contains(std::initializer_list<u32> ids, u32 id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// The code packs a fraction, numerator in the upper 16 bits and denominator in the lower.
// 0x003C0001 is 60/1 and too long, 0x001E0001 is exactly 30 and still allowed, 0x0001007D is
// 1/125.
bool LongerThanCaptureLimit(i32 shutter) {
    if (Contains(kShutterSpecials, shutter)) return false;
    const u32 v = static_cast<u32>(shutter);
    const double numerator = static_cast<double>(v >> 16);
    const double denominator = static_cast<double>(v & 0xFFFF);
    // Avoids a division by zero: a numerator over 0 counts as endlessly long, 0 over 0 does not.
    if (denominator == 0.0) return numerator != 0.0;
    return numerator / denominator > kLongestCaptureSeconds;
}

// This module's camera runs live view at any status but 0.
constexpr bool LiveViewNotOff(i32 status) { return status != 0; }
constexpr LiveFocusRule kContrastAFRule{false, true, &LiveViewNotOff};
constexpr LiveFocusRule kMFDriveRule{true, false, &LiveViewNotOff};
// With both flags off, the step is withheld just by focus mode 0, missing lens data or live view
// being off.
constexpr LiveFocusRule kMFDriveStepRule{false, false, &LiveViewNotOff};
// The live-view status in which the contrast-AF area can be moved.
constexpr ContrastAFAreaRule kContrastAFAreaRule{3, true};

// All conditions must hold together. Focus mode 0 refuses under every rule, focus mode 4 and a
// lens warning where the rule says so.
bool LiveFocusAvailable(PropertyLinks& links, const LiveFocusRule& rule) {
    const i32 focus = links.SiblingValue(kOvCapId_FocusMode);
    if (focus == 0 || (rule.refusesFocusMode4 && focus == kFocusModeNoManualDrive)) return false;
    if (links.SiblingValue(kOvCapId_LensInfo) == kOvLensStatus_NoLensData) return false;
    if (!rule.liveViewRuns(links.SiblingValue(kOvCapId_LiveViewStatus))) return false;
    return !(rule.refusesRetractedLens && links.SiblingValue(kOvCapId_RetractableLensWarningStatus) != 0);
}

// Available: Set granted and the read-only bit cleared. Event 4 when the visibility changed.
template <class Cap>
void ApplyAvailable(Cap& cap, bool available, u32 notify) {
    // The grant is applied even when notify is 0; notify decides about the event alone.
    if (EnableOperation(cap, kOvTARNCapOperation_Set, available).visibility && notify != 0) {
        cap.FireEvent(kOvCapEvent_DescriptionChanged, cap.CapabilityId());
    }
}

template <class Cap>
bool ApplyLiveFocusRule(Cap& cap, u32 capabilityId, u32 notify, const LiveFocusRule& rule) {
    // These ids must cover the siblings LiveFocusAvailable() reads. A condition added there
    // without its id here would be noticed only when another watched value changes.
    const bool watched = Contains({kOvCapId_FocusMode, kOvCapId_LensInfo, kOvCapId_LiveViewStatus}, capabilityId) ||
                         (rule.refusesRetractedLens && capabilityId == kOvCapId_RetractableLensWarningStatus);
    if (watched) ApplyAvailable(cap, LiveFocusAvailable(cap.Links(), rule), notify);
    return true;
}

}  // namespace

// --- AF capture ---

COvCapAFCapture::COvCapAFCapture(const PropertyClassDescriptor& descriptor)
    : COvCapAFCapture(descriptor, kCaptureWatches) {}

// Checks the grant, the device status and the shutter speed in that order before sending the
// capture, so a refused start never reaches the capture command.
u32 COvCapAFCapture::Operation(u32 command, u32, TARNData, OvTask*) {
    PropertyLinks& links = Links();
    if (command != kOvTARNCommand_CapStart || (Operations() & kOvTARNCapOperation_Start) == 0) {
        Error().Set(kOvErrorKind_NotPermitted, links.Location(__LINE__));
        return kOvStep_Failed;
    }
    // Status bit 0 alone never stops a capture.
    DeviceValueRecord status = links.Request();
    // Two things must come together to stop here: the status call fails and bit 0 of its value is
    // clear. The error is then taken over from the control.
    if (!links.TryDevice(WrapperPosition::CheckDeviceStatus, status) && (status.value.current & 1) == 0) {
        Error().CopyFrom(links.Control());
        return kOvStep_Failed;
    }
    // Unavailable() does not count bulb, so Start stays granted and the host gets this specific
    // error instead of a general refusal.
    if (links.SiblingValue(kOvCapId_ShutterSpeed) == kShutterRefusesCapture) {
        Error().Set(kOvErrorKind_BulbRefused, links.Location(__LINE__));
        return kOvStep_Failed;
    }
    DeviceValueRecord record = links.Request();
    record.thirdId = links.Ids() != nullptr ? links.Ids()->GetThirdId() : 0;
    record.param1 = links.SiblingValue(kOvCapId_SaveMedia);
    if (links.CallDevice(*this, CameraCommand::AFCapture, record)) return RefreshFlashStatus();
    // Set again with this location for the two capture refusals; other kinds go to ToleratedStep()
    // as the call left them.
    const u32 kind = Error().GetCode();
    if (kind == kOvErrorKind_CaptureRefused || kind == kOvErrorKind_CaptureBusy) {
        Error().Set(kind, links.Location(__LINE__));
        return kOvStep_Failed;
    }
    return ToleratedStep();
}

// Runs after a successful capture. A flash status of 0 is set to 1 through the sibling capability
// and announced under that capability's id, not this one's.
u32 COvCapAFCapture::RefreshFlashStatus() {
    if (Links().SiblingValue(kOvCapId_ExternalFlashStatus) != 0) return kOvStep_Done;
    // The cast relies on the sibling with this id being an integer capability.
    auto* flash = static_cast<IOvTransInteger*>(Links().Sibling(kOvCapId_ExternalFlashStatus));
    if (flash != nullptr && flash->SetValue(1)) {
        FireEvent(kOvCapEvent_ValueChanged, kOvCapId_ExternalFlashStatus);
        return kOvStep_Done;
    }
    // Without a sibling there is no error to copy. The capture itself has succeeded by now, so the
    // outcome is left to ToleratedStep().
    if (flash != nullptr) Error().CopyFrom(flash);
    return ToleratedStep();
}

bool COvCapAFCapture::Unavailable() {
    PropertyLinks& links = Links();
    const i32 shutter = links.SiblingValue(kOvCapId_ShutterSpeed);
    if (shutter == kShutterUnavailable) return true;
    if (links.SiblingValue(kOvCapId_RetractableLensWarningStatus) != 0) return true;
    if (links.SiblingValue(kOvCapId_SpotWBMode) == 1) return true;
    if (links.SiblingValue(kOvCapId_MovieLogOutput) == 1) return true;
    if (LongerThanCaptureLimit(shutter)) return true;
    // All four parts are needed. A model with mask bit 0x2, live view on, selector 1 and movie
    // size 22 is refused; with size 21 the same state is allowed.
    return (links.ModelMask() & kModelMaskRefusingCapture) != 0 && links.SiblingValue(kOvCapId_LiveViewStatus) != 0 &&
           links.SiblingValue(kOvCapId_LiveViewSelector) == 1 &&
           Contains(kMovieSizesRefusingCapture, links.SiblingValue(kOvCapId_MovieScreenSize));
}

bool COvCapAFCapture::OnIDChanged(u32 capabilityId, u32 notify) {
    // The watch list must name each sibling Unavailable() reads, as kCaptureWatches does;
    // otherwise Start would go stale after a change.
    if (!Contains(watches_, capabilityId)) return true;
    const PropertyChanges changes = EnableOperation(*this, kOvTARNCapOperation_Start, !Unavailable());
    if ((changes.visibility || changes.operations) && notify != 0) {
        FireEvent(kOvCapEvent_DescriptionChanged, CapabilityId());
    }
    return true;
}

// --- Contrast AF ---

COvCapContrastAF::COvCapContrastAF(const PropertyClassDescriptor& descriptor)
    : COvCapContrastAF(descriptor, 0, kContrastAFRule) {}

// The host's 1 and 0 become the camera's 2 and 0. The translation matters because the camera's own
// 1 is the poll, so passing 1 through would start nothing.
bool COvCapContrastAF::WriteToDevice() {
    if (Current() >= 2) {
        Error().Set(kOvErrorKind_BadValue, Links().Location(__LINE__));
        return false;
    }
    DeviceValueRecord record = Links().Request();
    record.param1 = firstParameter_;
    record.param2 = Current() == 1 ? kContrastAFStart : kContrastAFStop;
    return Links().CallDevice(*this, CameraCommand::ContrastAF, record);
}

// Polls with the same command the write uses. Success means idle (16), and two error kinds are
// answers too, busy (17) and failed (18); other errors fail the read.
bool COvCapContrastAF::ReadFromDevice() {
    DeviceValueRecord record = Links().Request();
    record.param1 = firstParameter_;
    record.param2 = kContrastAFPoll;
    if (Links().CallDevice(*this, CameraCommand::ContrastAF, record)) {
        SetCurrent(kContrastAFIdle);
        return true;
    }
    const u32 kind = Error().GetCode();
    if (kind != kOvErrorKind_ContrastAFBusy && kind != kOvErrorKind_NotPossibleNow) return false;
    SetCurrent(kind == kOvErrorKind_ContrastAFBusy ? kContrastAFBusy : kContrastAFFailed);
    // The error was a valid answer, so it is cleared and does not outlive a successful read.
    Error().Set(kOvErrorKind_None, 0);
    return true;
}

bool COvCapContrastAF::OnIDChanged(u32 capabilityId, u32 notify) {
    return ApplyLiveFocusRule(*this, capabilityId, notify, rule_);
}

// --- Manual focus drive ---

COvCapMFDrive::COvCapMFDrive(const PropertyClassDescriptor& descriptor) : COvCapMFDrive(descriptor, kMFDriveRule) {}

// The current value goes out as the first parameter and the step is fetched now, so the host must
// set the step before it drives.
bool COvCapMFDrive::WriteToDevice() {
    DeviceValueRecord record = Links().Request();
    record.param1 = static_cast<i32>(Current());
    record.param2 = Links().SiblingValue(kOvCapId_MFDriveStep);
    return Links().CallDevice(*this, CameraCommand::MFDrive, record);
}

bool COvCapMFDrive::OnIDChanged(u32 capabilityId, u32 notify) {
    return ApplyLiveFocusRule(*this, capabilityId, notify, rule_);
}

COvCapMFDriveStep::COvCapMFDriveStep(const PropertyClassDescriptor& descriptor)
    : COvCapMFDriveStep(descriptor, kMFDriveStepRule) {}

bool COvCapMFDriveStep::OnIDChanged(u32 capabilityId, u32 notify) {
    return ApplyLiveFocusRule(*this, capabilityId, notify, rule_);
}

// --- Contrast-AF area ---

COvCapContrastAFArea::COvCapContrastAFArea(const PropertyClassDescriptor& descriptor)
    : COvCapContrastAFArea(descriptor, kContrastAFAreaRule) {}

// Needs live-view status 3 exactly under the default rule; another running status is not enough.
// Spot white balance is watched only where the rule lets it refuse.
bool COvCapContrastAFArea::OnIDChanged(u32 capabilityId, u32 notify) {
    const bool spotWB = rule_.refusedBySpotWB;
    if (capabilityId != kOvCapId_LiveViewStatus && !(spotWB && capabilityId == kOvCapId_SpotWBMode)) return true;
    ApplyAvailable(*this,
                   Links().SiblingValue(kOvCapId_LiveViewStatus) == rule_.movableLiveViewStatus &&
                       !(spotWB && Links().SiblingValue(kOvCapId_SpotWBMode) == 1),
                   notify);
    return true;
}

// --- AF area point ---

bool COvCapAFAreaPoint::ReadFromDevice() {
    DeviceValueRecord record = Links().Request();
    if (!Links().CallDevice(*this, Descriptor().getSlot, record)) return false;
    // One answer carries current value and default. The signed fields are stored as unsigned, so
    // -1 would read as 4294967295.
    SetCurrent(static_cast<u32>(record.value.current));
    SetDefault(static_cast<u32>(record.value.defaultValue));
    return true;
}

// --- Class rows ---

std::span<const ClassRow> FocusDriveClassRows() {
    // Static, since the returned span refers to the array after the call.
    static const ClassRow rows[] = {
        OwnClassRow<COvCapAFCapture, kOvCapId_AFCapture>(),
        OwnClassRow<COvCapContrastAF, kOvCapId_ContrastAF>(),
        OwnClassRow<COvCapContrastAFArea, kOvCapId_ContrastAFArea>(),
        OwnClassRow<COvCapMFDrive, kOvCapId_MFDrive>(),
        OwnClassRow<COvCapMFDriveStep, kOvCapId_MFDriveStep>(),
        OwnClassRow<COvCapAFAreaPoint, kOvCapId_AFAreaPoint>(),
    };
    return rows;
}

}  // namespace ov
