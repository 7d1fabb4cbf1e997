/*
 * Decides when the focus settings can be used, from sibling properties such as live view, exposure
 * mode and lens state. The AF mode runs UpdateAvailability() after a camera read, a newly pushed
 * value or a watched sibling's change, and its caller turns the answer into at most one event. AF
 * capture answers through Unavailable(), while contrast AF, its area and the manual drive hand
 * constant rules to their base classes. A new AF mode has to be stored before the availability is
 * worked out, because the value itself takes part in it.
 */
#include "capabilities/curlew/aflens/AfAndLens.h"
#include "capabilities/curlew/exposure/ExposureModes.h"
#include "capabilities/exposure/COvCapShutterSpeed.h"
#include "contracts/CapabilityIds.h"
#include "framework/capability/CapabilityEvents.h"

namespace ov::curlew {

namespace {

constexpr i32 kLiveViewOn = 1;
constexpr i32 kShootingModeWithoutAFCapture = 4;
constexpr i32 kContrastAFFirstParameter = 1;

// AF mode: settable with {get, get default, set}, else {get, get default}.
constexpr u32 kAFModeSettable = 22;
// Both masks share 16 + 2; the settable one adds 4 for setting, so 18 | 4 is 22.
constexpr u32 kAFModeFixed = 18;
constexpr u32 kAFModeCannotBeSet = 3;
constexpr u32 kLensTypeAFModeBit = 0x10000;

bool LiveView(PropertyLinks& links) { return links.SiblingValue(kOvCapId_LiveViewStatus) == kLiveViewOn; }
bool LensWarning(PropertyLinks& links) { return links.SiblingValue(kOvCapId_RetractableLensWarningStatus) != 0; }

constexpr bool LiveViewOn(i32 status) { return status == kLiveViewOn; }
constexpr LiveFocusRule kContrastAFRule{false, true, &LiveViewOn};
constexpr LiveFocusRule kManualDriveRule{true, false, &LiveViewOn};
constexpr ContrastAFAreaRule kContrastAFAreaRule{kLiveViewOn, false};

constexpr u32 kCaptureWatches[] = {kOvCapId_ShutterSpeed, kOvCapId_ShootingMode, kOvCapId_LiveViewStatus,
                                   kOvCapId_RetractableLensWarningStatus};

}  // namespace

// --- AF mode ---

bool COvCapAFMode::UpdateAvailability() {
    PropertyLinks& links = Links();
    const u32 operations = Operations();
    const bool scene = scene_;
    const i32 mode = links.SiblingValue(kOvCapId_ExposureMode);
    const bool settable = !LiveView(links) && Current() != kAFModeCannotBeSet &&
                          (mode != kExposureModeEffects || links.SiblingValue(kOvCapId_EffectMode) != 0) &&
                          (static_cast<u32>(links.SiblingValue(kOvCapId_LensType)) & kLensTypeAFModeBit) != 0 &&
                          !LensWarning(links);
    SetOperations(settable ? kAFModeSettable : kAFModeFixed);
    // scene_ keeps its last answer while the mode is fixed. When settable, going from exposure
    // mode 0 to 14 leaves the operations at 22 but turns scene_ true, which still counts as a
    // change; 14 to 17 with a non-zero effect mode changes neither.
    if (settable) scene_ = mode == kExposureModeScene || mode == kExposureModeEffects;
    return Operations() != operations || scene_ != scene;
}

bool COvCapAFMode::ReadFromDevice() {
    DeviceValueRecord record = Links().Request();
    if (!Links().CallDevice(*this, Descriptor().getSlot, record)) return false;
    SetCurrent(static_cast<u32>(record.value.current));
    // Sampled before UpdateAvailability() stores 22 or 18, after which a first evaluation could no
    // longer be told from a later one.
    const bool first = Operations() == 0;
    if (UpdateAvailability() && !first) FireEvent(kOvCapEvent_DescriptionChanged, CapabilityId());
    return true;
}

bool COvCapAFMode::TakePushed(i32 value) {
    if (Current() == static_cast<u32>(value)) return true;
    SetCurrent(static_cast<u32>(value));
    if (!NotifyObservers()) return false;
    // One event covers both changes: pushing 3 over a settable mode drops 22 to 18 and reports a
    // new description, otherwise the value alone is reported.
    FireEvent(UpdateAvailability() ? kOvCapEvent_DescriptionChanged : kOvCapEvent_ValueChanged, CapabilityId());
    return true;
}

bool COvCapAFMode::OnIDChanged(u32 capabilityId, u32 notify) {
    if (!Links().Watches(capabilityId)) return true;
    // The update stands left of the notify test so that the state is refreshed even when no event
    // is wanted.
    if (UpdateAvailability() && notify != 0) FireEvent(kOvCapEvent_DescriptionChanged, CapabilityId());
    return true;
}

// --- AF capture ---

COvCapAFCapture::COvCapAFCapture(const PropertyClassDescriptor& descriptor)
    : ov::COvCapAFCapture(descriptor, kCaptureWatches) {}

bool COvCapAFCapture::Unavailable() {
    PropertyLinks& links = Links();
    return links.SiblingValue(kOvCapId_ShootingMode) == kShootingModeWithoutAFCapture || LiveView(links) ||
           static_cast<u32>(links.SiblingValue(kOvCapId_ShutterSpeed)) == kOvShutterSpeed_Time || LensWarning(links);
}

// --- Contrast AF, its area and the manual drive ---

COvCapContrastAF::COvCapContrastAF(const PropertyClassDescriptor& descriptor)
    : ov::COvCapContrastAF(descriptor, kContrastAFFirstParameter, kContrastAFRule) {}

COvCapContrastAFArea::COvCapContrastAFArea(const PropertyClassDescriptor& descriptor)
    : ov::COvCapContrastAFArea(descriptor, kContrastAFAreaRule) {}

COvCapMFDrive::COvCapMFDrive(const PropertyClassDescriptor& descriptor) : ov::COvCapMFDrive(descriptor, kManualDriveRule) {}

COvCapMFDriveStep::COvCapMFDriveStep(const PropertyClassDescriptor& descriptor)
    : ov::COvCapMFDriveStep(descriptor, kManualDriveRule) {}

}  // namespace ov::curlew
