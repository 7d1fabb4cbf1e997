/*
 * Keeps the list of AF modes for live view, and whether one may be set, in step with four
 * conditions: AF mode 3, a limiting effect, movie recording and the lens warning. Sibling notices
 * refresh the flags from a given stage onward, and a flag that affects the list makes
 * RebuildValueList ask the camera again. Reads and pushed values take a short path while the value
 * fits the present list, and otherwise rebuild it. The flags are shared by all these paths, so
 * each path compares old with new before it sends an event.
 */
#include "capabilities/curlew/scenestorage/AFModeAtLiveView.h"

#include <algorithm>
#include <iterator>

#include "contracts/CapabilityIds.h"

namespace ov::curlew {

namespace {

constexpr u32 kAFMode3 = 3;
constexpr i32 kEffectsExposureMode = 17;

bool EffectLimitsAF(i32 effect) { return effect == 2 || effect == 7 || effect == 11; }

// The siblings in the order their flags are recomputed: a notice recomputes its own flag and every
// one after it.
constexpr u32 kFlagOrder[] = {kOvCapId_AFMode, kOvCapId_ExposureMode, kOvCapId_MovRecInCardStatus,
                              kOvCapId_RetractableLensWarningStatus};

// The effect mode shares stage 1 with the exposure mode because both feed the same flag. An
// unknown id gives 4, the size of the order, which OnIDChanged takes as not its concern.
std::size_t FlagStage(u32 capabilityId) {
    if (capabilityId == kOvCapId_EffectMode) capabilityId = kOvCapId_ExposureMode;
    return static_cast<std::size_t>(std::find(std::begin(kFlagOrder), std::end(kFlagOrder), capabilityId) -
                                    std::begin(kFlagOrder));
}

}  // namespace

bool COvCapAFModeAtLiveView::ReadCamera(u32& value) {
    DeviceValueRecord record = Links().Request();
    if (!Links().CallDevice(*this, Descriptor().getSlot, record)) return false;
    value = static_cast<u32>(record.value.current);
    return true;
}

void COvCapAFModeAtLiveView::UpdateAvailability() {
    // The effect flag is left out on purpose of the rule: it shortens the list but does not lock
    // it. Visibility and the Set operation must change together here.
    const bool locked = afMode3_ || recording_ || lensWarning_;
    const u32 visibility = Description().visibility;
    SetVisibility(locked ? visibility | kOvCapVisibility_ReadOnlyNow : visibility & ~kOvCapVisibility_ReadOnlyNow);
    const u32 operations = Operations();
    SetOperations(locked ? operations & ~kOvTARNCapOperation_Set : operations | kOvTARNCapOperation_Set);
}

bool COvCapAFModeAtLiveView::RebuildValueList() {
    // The camera is asked before anything is cleared, so a failed call leaves list and flags as
    // they were.
    if (!ReadCamera(deviceValue_)) return false;
    afMode3_ = deviceValue_ == kAFMode3;
    Values().clear();
    // The single entry 3 goes before the effect limit when both hold. Under a lens warning a
    // camera value of 0 has no entry in this list.
    if (afMode3_ || lensWarning_) {
        Values() = {3};
    } else if (effectLimits_) {
        Values() = {0, 4};
    } else {
        Values() = {0, 2, 4};
    }
    SetCurrentIndex(IndexOf(deviceValue_));
    UpdateAvailability();
    return true;
}

bool COvCapAFModeAtLiveView::FirstEvaluation() {
    if (!RebuildValueList()) return false;
    SetCurrentIndex(0);
    // The AF mode is stage 0, so this one call refreshes all four flags; notify is 0 during the
    // start.
    return OnIDChanged(kOvCapId_AFMode, 0);
}

bool COvCapAFModeAtLiveView::OnIDChanged(u32 capabilityId, u32 notify) {
    const std::size_t stage = FlagStage(capabilityId);
    if (stage >= std::size(kFlagOrder)) return true;
    // The old flags are needed because list and permission depend on different ones: recording
    // touches only the permission, the effect only the list.
    const bool m = afMode3_, e = effectLimits_, r = recording_, l = lensWarning_;
    const u32 operationsBefore = Operations();
    PropertyLinks& links = Links();
    if (stage <= 0) afMode3_ = links.SiblingValue(kOvCapId_AFMode) == static_cast<i32>(kAFMode3);
    if (stage <= 1) {
        effectLimits_ = links.SiblingValue(kOvCapId_ExposureMode) == kEffectsExposureMode &&
                        EffectLimitsAF(links.SiblingValue(kOvCapId_EffectMode));
    }
    // A recording notice is stage 2, so it skips the first two flags and refreshes recording and
    // lens warning.
    if (stage <= 2) recording_ = links.SiblingValue(kOvCapId_MovRecInCardStatus) == 1;
    lensWarning_ = links.SiblingValue(kOvCapId_RetractableLensWarningStatus) != 0;
    const bool rebuild = m != afMode3_ || e != effectLimits_ || l != lensWarning_;
    if (m != afMode3_ || r != recording_ || l != lensWarning_) UpdateAvailability();
    PropertyChanges changes;
    changes.list = rebuild;
    changes.operations = Operations() != operationsBefore;
    if (rebuild && !RebuildValueList()) return false;
    SendChangeEvent(changes, notify);
    return true;
}

bool COvCapAFModeAtLiveView::ReadFromDevice() {
    const bool m = afMode3_;
    const u32 operationsBefore = Operations();
    u32 value = 0;
    if (!ReadCamera(value)) return false;
    deviceValue_ = value;
    SetCurrentIndex(IndexOf(value));
    // With the list 0, 2, 4 a camera value of 3 finds no entry; the flag turns true and the
    // rebuild, which reads the camera once more, leaves only 3.
    if (CurrentIndex() >= ListSize()) {
        afMode3_ = value == kAFMode3;
        if (!RebuildValueList()) return false;
    }
    PropertyChanges changes;
    changes.list = afMode3_ != m;
    changes.operations = Operations() != operationsBefore;
    SendChangeEvent(changes, 1);
    return true;
}

bool COvCapAFModeAtLiveView::TakePushed(i32 value) {
    if (ListSize() == 0) return true;
    // Only the first entry is taken straight from the push. With 0, 2, 4 a pushed 2 rebuilds from
    // a new camera read, while a pushed 0 just moves the index to 0.
    if (static_cast<u32>(value) != ValueAt(0)) {
        afMode3_ = deviceValue_ == kAFMode3;
        if (!RebuildValueList()) return false;
        FireEvent(kOvCapEvent_DescriptionChanged, CapabilityId());
        return true;
    }
    if (CurrentIndex() == 0) return true;
    deviceValue_ = static_cast<u32>(value);
    SetCurrentIndex(0);
    // Observers come before the host event, and a refusal from them stops it.
    if (!NotifyObservers()) return false;
    FireEvent(kOvCapEvent_ValueChanged, CapabilityId());
    return true;
}

}  // namespace ov::curlew
