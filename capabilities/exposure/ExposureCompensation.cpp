/*
 * Keeps the exposure compensation in step with the camera and its sibling settings, and shows the
 * camera's exposure indicator. The compensation takes its step size from the EV interval and its
 * Set permission from the spot white balance mode and the mode watcher; both are worked out before
 * the first read, without events. The indicator reads its value and then a separate flag that
 * decides whether it is hidden. A push to the compensation carries the value itself, while a push
 * to the indicator merely triggers a fresh read.
 */
#include "capabilities/exposure/ExposureCompensation.h"

#include "contracts/CapabilityIds.h"
#include "framework/capability/CapabilityEvents.h"

namespace ov {

// --- Exposure compensation ---

bool COvCapExposureComp::FirstEvaluation() {
    OnIDChanged(kOvCapId_EVInterval, 0);
    OnIDChanged(kOvCapId_SpotWBMode, 0);
    if (!ReadFromDevice()) return false;
    return NotifyFirstValue();
}

bool COvCapExposureComp::OnIDChanged(u32 capabilityId, u32 notify) {
    PropertyLinks& links = Links();
    switch (capabilityId) {
    case kOvCapId_EVInterval: {
        // Without a usable interval the present steps stay and the notice still counts as handled.
        const std::optional<u32> perStop = StepsPerStop(links.SiblingValue(kOvCapId_EVInterval));
        if (!perStop) return true;
        const u32 steps = StepCount();
        SetStepsPerStop(*perStop);
        if (StepCount() != steps && notify != 0) FireEvent(kOvCapEvent_DescriptionChanged, CapabilityId());
        return true;
    }
    case kOvCapId_ExposureMode:
    case kOvCapId_UserMode1:
    case kOvCapId_UserMode2:
    case kOvCapId_UserMode3:
    case kOvCapId_SpotWBMode: {
        COvReadOnlyType2* watcher = links.Watcher();
        // A missing watcher does not block the setting. The result changes the Set bit alone, so
        // the other operations survive.
        const bool settable =
            links.SiblingValue(kOvCapId_SpotWBMode) != 1 && !(watcher != nullptr && watcher->IsMode5Or13());
        const u32 operations = Operations();
        SetOperations(settable ? (operations | kOvTARNCapOperation_Set) : (operations & ~kOvTARNCapOperation_Set));
        if (Operations() != operations && notify != 0) FireEvent(kOvCapEvent_DescriptionChanged, CapabilityId());
        return true;
    }
    default:
        return true;
    }
}

bool COvCapExposureComp::TakePushed(i32 value) {
    return TakeReportedSixths(value);
}

// --- Exposure status ---

bool COvCapExposureStatus::FirstEvaluation() {
    ReadFromDevice();  // a camera that does not answer yet leaves the indicator at 0
    return NotifyFirstValue();
}

// Succeeds once the value itself was read: the flag is asked afterwards, and its refusal does not
// make the read fail.
bool COvCapExposureStatus::ReadFromDevice() {
    PropertyLinks& links = Links();
    DeviceValueRecord record = links.Request();
    if (!links.CallDevice(*this, Descriptor().getSlot, record)) return false;
    SetCurrent(Shown(SixthsToStops(record.value.current)));
    ApplyExposureStatusFlag(*this, links);
    return true;
}

void ApplyExposureStatusFlag(COvValueCap& cap, PropertyLinks& links) {
    const u32 visibility = cap.Description().visibility;
    DeviceValueRecord flag = links.Request();
    if (links.CallDevice(cap, WrapperPosition::GetExposureStatusFlag, flag)) {
        cap.SetVisibility(flag.value.current != 0 ? (visibility | kOvCapVisibility_ReadOnlyNow)
                                                  : (visibility & ~kOvCapVisibility_ReadOnlyNow));
    }
    if (cap.Description().visibility != visibility) cap.FireEvent(kOvCapEvent_DescriptionChanged, cap.CapabilityId());
}

bool COvCapExposureStatus::TakePushed(i32) {
    const double before = Current();
    if (!ReadFromDevice()) return false;
    if (!SameCapValue(before, Current())) FireEvent(kOvCapEvent_ValueChanged, CapabilityId());
    return true;
}

}  // namespace ov
