/*
 * Decides when exposure compensation and the program shift can be set, and when the exposure
 * indicator reads zero. Both settable capabilities work out their permission from sibling values
 * again whenever a relevant notice arrives. Compensation learns from the grant call whether
 * anything changed, while the program shift compares against a snapshot taken before the update.
 * The program shift also takes reports from the camera, in which one marker value asks for a
 * status check instead of carrying a shift.
 */
#include "capabilities/curlew/exposure/ExposureStops.h"

#include "capabilities/curlew/exposure/ExposureModes.h"
#include "capabilities/exposure/ExposureCompensation.h"
#include "capabilities/skeleton/AvailabilityRules.h"
#include "capabilities/skeleton/CameraStateBits.h"
#include "capabilities/skeleton/OperationGrant.h"
#include "contracts/CapabilityIds.h"
#include "framework/capability/CapabilityEvents.h"

namespace ov::curlew {

// --- Exposure compensation ---

bool COvCapExposureComp::FirstEvaluation() {
    effectMode_ = 1;
    displayError_ = false;
    if (!ReadFromDevice()) return false;
    // Passing the exposure mode's id gets past the filter in OnIDChanged, so the effect and the
    // display error are read and the grant is set; notify 0 holds back the event.
    if (!OnIDChanged(kOvCapId_ExposureMode, 0)) return false;
    return NotifyFirstValue();
}

bool COvCapExposureComp::UpdateAvailability() {
    const i32 mode = Links().SiblingValue(kOvCapId_ExposureMode);
    // The effect counts only in the effects mode: there a value of 1 blocks Set and 0 does not.
    const bool settable =
        !IsAutomaticMode(mode) && !(mode == kExposureModeEffects && effectMode_ != 0) && !displayError_;
    return GrantSet(*this, settable);
}

bool COvCapExposureComp::OnIDChanged(u32 capabilityId, u32 notify) {
    if (capabilityId != kOvCapId_ExposureMode && capabilityId != kOvCapId_InfoDisplayErrStatus &&
        capabilityId != kOvCapId_EffectMode) {
        return true;
    }
    effectMode_ = Links().SiblingValue(kOvCapId_EffectMode);
    displayError_ = Links().SiblingValue(kOvCapId_InfoDisplayErrStatus) != 0;
    // UpdateAvailability has to stand first in the condition: with notify 0 the grant must still
    // be updated, only without an event.
    if (UpdateAvailability() && notify != 0) FireEvent(kOvCapEvent_DescriptionChanged, CapabilityId());
    return true;
}

bool COvCapExposureComp::TakePushed(i32 sixths) {
    return TakeReportedSixths(sixths);
}

// --- Exposure status ---

double COvCapExposureStatus::Shown(double stops) {
    return IsSettingMode(Links().SiblingValue(kOvCapId_ExposureMode)) ? stops : 0.0;
}

// --- Flexible program ---

bool COvCapFlexibleProgram::FirstEvaluation() {
    SetDeviceSixths(0);
    deviceStatus_ = false;
    ReadDeviceFlags();
    UpdateAvailability();
    if (!OnIDChanged(kOvCapId_ExposureMode, 0)) return false;
    return NotifyFirstValue();
}

bool COvCapFlexibleProgram::ReadDeviceFlags() {
    const bool was = deviceStatus_;
    deviceStatus_ = (Links().DeviceStatusBits() & (kOvDeviceStatus_Bit0 | kOvDeviceStatus_Bit7)) != 0;
    return deviceStatus_ != was;
}

void COvCapFlexibleProgram::UpdateAvailability() {
    PropertyLinks& links = Links();
    const bool available = links.SiblingValue(kOvCapId_ExposureMode) == kExposureModeProgram && !deviceStatus_ &&
                           links.SiblingValue(kOvCapId_RetractableLensWarningStatus) == 0;
    EnableOperation(*this, kOvTARNCapOperation_Set, available);
}

bool COvCapFlexibleProgram::TakePushed(i32 value) {
    // The host hears of both at once, whatever notice set off the report.
    if (value == kOvFlexibleProgram_DeviceStatusMarker) {
        // The marker leaves the stored sixths alone, and an unchanged flag ends the report without
        // an event.
        if (!ReadDeviceFlags()) return true;
        UpdateAvailability();
        if (!NotifyObservers()) return false;
        FireEvent(kOvCapEvent_DescriptionChanged, CapabilityId());
        return true;
    }
    // A repeated value stops here; a new one is kept both in sixths and in stops, so 3 becomes
    // half a stop.
    if (value == DeviceSixths()) return true;
    SetDeviceSixths(value);
    SetCurrent(SixthsToStops(value));
    if (!NotifyObservers()) return false;
    FireEvent(kOvCapEvent_ValueChanged, CapabilityId());
    return true;
}

bool COvCapFlexibleProgram::OnIDChanged(u32 capabilityId, u32 notify) {
    if (capabilityId != kOvCapId_ExposureMode && capabilityId != kOvCapId_RetractableLensWarningStatus) return true;
    // Taken before the grant is touched, so that the comparison gets the state from before this
    // notice.
    const HeldBeforeNotice before = HeldNow();
    UpdateAvailability();
    return ReReadAfterNotice(before, notify);
}

bool COvCapFlexibleProgram::Load(const SerializedValueRecord* record, u32 size) {
    const bool loaded = COvCapStopsRange::Load(record, size);
    // Runs even when the restore failed; the result still speaks of the restore alone.
    UpdateAvailability();
    return loaded;
}

}  // namespace ov::curlew
