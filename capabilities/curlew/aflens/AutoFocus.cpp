#include <algorithm>
#include <initializer_list>

#include "capabilities/curlew/aflens/AfAndLens.h"
#include "capabilities/skeleton/CameraStateBits.h"
#include "contracts/CapabilityIds.h"
#include "framework/capability/CapabilityEvents.h"

namespace ov::curlew {

namespace {

constexpr i32 kLiveViewOn = 1;
constexpr i32 kShutterTime = 777;
constexpr i32 kShootingModeWithoutAFCapture = 4;
constexpr i32 kFocusModeNoManualDrive = 4;

// AF mode: settable with {get, get default, set}, else {get, get default}.
constexpr u32 kAFModeSettable = 22;
constexpr u32 kAFModeFixed = 18;
constexpr u32 kAFModeCannotBeSet = 3;
constexpr i32 kExposureModeScene14 = 14;
constexpr i32 kExposureModeScene17 = 17;
constexpr u32 kLensTypeAFModeBit = 0x10000;

bool Among(u32 id, std::initializer_list<u32> ids) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

bool LiveView(PropertyLinks& links) { return links.SiblingValue(kOvCapId_LiveViewStatus) == kLiveViewOn; }
bool LensWarning(PropertyLinks& links) { return links.SiblingValue(kOvCapId_RetractableLensWarningStatus) != 0; }
bool NoLens(PropertyLinks& links) { return links.SiblingValue(kOvCapId_LensInfo) == kOvLensStatus_NoLensData; }

// Enabled: the operation bit granted and the unavailable bit cleared; disabled the other way round.
// Answers {visibility changed, operations changed}.
struct AvailabilityChange {
    bool visibility;
    bool operations;
};
AvailabilityChange Enable(COvCapBase& cap, bool enabled, u32 bit) {
    const CapabilityDescription before = cap.Description();
    cap.SetOperations(enabled ? before.operations | bit : before.operations & ~bit);
    cap.SetVisibility(enabled ? before.visibility & ~kOvCapVisibility_ReadOnlyNow
                              : before.visibility | kOvCapVisibility_ReadOnlyNow);
    return {cap.Description().visibility != before.visibility, cap.Operations() != before.operations};
}

// The live-view focus rule of the manual drive and its step.
bool ManualDriveAvailable(PropertyLinks& links) {
    const i32 focus = links.SiblingValue(kOvCapId_FocusMode);
    return focus != 0 && focus != kFocusModeNoManualDrive && !NoLens(links) && LiveView(links);
}

// Set by a rule, event 4 when the visibility changed.
template <class Cap>
bool ApplySetRule(Cap& cap, bool enabled, u32 notify) {
    if (Enable(cap, enabled, kOvTARNCapOperation_Set).visibility && notify != 0) {
        cap.FireEvent(kOvCapEvent_DescriptionChanged, cap.CapabilityId());
    }
    return true;
}

}  // namespace

// --- AF mode ---

bool COvCapAFMode::UpdateAvailability() {
    PropertyLinks& links = Links();
    const u32 operations = Operations();
    const bool scene = scene_;
    const i32 mode = links.SiblingValue(kOvCapId_ExposureMode);
    const bool settable = !LiveView(links) && Current() != kAFModeCannotBeSet &&
                          (mode != kExposureModeScene17 || links.SiblingValue(kOvCapId_EffectMode) != 0) &&
                          (static_cast<u32>(links.SiblingValue(kOvCapId_LensType)) & kLensTypeAFModeBit) != 0 &&
                          !LensWarning(links);
    SetOperations(settable ? kAFModeSettable : kAFModeFixed);
    if (settable) scene_ = mode == kExposureModeScene14 || mode == kExposureModeScene17;
    return Operations() != operations || scene_ != scene;
}

bool COvCapAFMode::ReadFromDevice() {
    DeviceValueRecord record = Links().Request();
    if (!Links().CallDevice(*this, Descriptor().getSlot, record)) return false;
    SetCurrent(static_cast<u32>(record.value.current));
    const bool first = Operations() == 0;
    if (UpdateAvailability() && !first) FireEvent(kOvCapEvent_DescriptionChanged, CapabilityId());
    return true;
}

bool COvCapAFMode::TakePushed(i32 value) {
    if (Current() == static_cast<u32>(value)) return true;
    SetCurrent(static_cast<u32>(value));
    if (!NotifyObservers()) return false;
    FireEvent(UpdateAvailability() ? kOvCapEvent_DescriptionChanged : kOvCapEvent_ValueChanged, CapabilityId());
    return true;
}

bool COvCapAFMode::OnIDChanged(u32 capabilityId, u32 notify) {
    if (!Links().Watches(capabilityId)) return true;
    if (UpdateAvailability() && notify != 0) FireEvent(kOvCapEvent_DescriptionChanged, CapabilityId());
    return true;
}

// --- AF capture ---

bool COvCapAFCapture::OnIDChanged(u32 capabilityId, u32 notify) {
    if (!Among(capabilityId, {kOvCapId_ShutterSpeed, kOvCapId_ShootingMode, kOvCapId_LiveViewStatus,
                              kOvCapId_RetractableLensWarningStatus}))
        return true;
    PropertyLinks& links = Links();
    const bool unavailable = links.SiblingValue(kOvCapId_ShootingMode) == kShootingModeWithoutAFCapture ||
                             LiveView(links) || links.SiblingValue(kOvCapId_ShutterSpeed) == kShutterTime ||
                             LensWarning(links);
    const AvailabilityChange change = Enable(*this, !unavailable, kOvTARNCapOperation_Start);
    if ((change.visibility || change.operations) && notify != 0) {
        FireEvent(kOvCapEvent_DescriptionChanged, CapabilityId());
    }
    return true;
}

// --- Contrast AF ---

bool COvCapContrastAF::OnIDChanged(u32 capabilityId, u32 notify) {
    if (!Among(capabilityId, {kOvCapId_FocusMode, kOvCapId_LensInfo, kOvCapId_LiveViewStatus,
                              kOvCapId_RetractableLensWarningStatus}))
        return true;
    PropertyLinks& links = Links();
    const bool enabled =
        links.SiblingValue(kOvCapId_FocusMode) != 0 && !NoLens(links) && LiveView(links) && !LensWarning(links);
    return ApplySetRule(*this, enabled, notify);
}

// --- Contrast-AF area ---

bool COvCapContrastAFArea::OnIDChanged(u32 capabilityId, u32 notify) {
    if (capabilityId != kOvCapId_LiveViewStatus) return true;
    return ApplySetRule(*this, LiveView(Links()), notify);
}

// --- Manual focus drive ---

bool COvCapMFDrive::OnIDChanged(u32 capabilityId, u32 notify) {
    if (!Among(capabilityId, {kOvCapId_FocusMode, kOvCapId_LensInfo, kOvCapId_LiveViewStatus})) return true;
    return ApplySetRule(*this, ManualDriveAvailable(Links()), notify);
}

bool COvCapMFDriveStep::OnIDChanged(u32 capabilityId, u32 notify) {
    if (!Among(capabilityId, {kOvCapId_FocusMode, kOvCapId_LensInfo, kOvCapId_LiveViewStatus})) return true;
    return ApplySetRule(*this, ManualDriveAvailable(Links()), notify);
}

}  // namespace ov::curlew
