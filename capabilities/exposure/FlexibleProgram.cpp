/*
 * Holds the program shift in sixths of a stop, together with its step size and the conditions
 * under which it may be set. Availability combines the effective exposure mode, device status bit
 * 0, the camera's own set permission, live view and spot white balance. A camera push either marks
 * a status change or causes a fresh read; a handled sibling notice updates the step size or the
 * availability and then goes through ReReadAfterNotice. Load restores a stored value and sends it
 * to the camera if setting is permitted.
 */
#include "capabilities/exposure/COvCapFlexibleProgram.h"

#include <algorithm>
#include <cmath>

#include "capabilities/skeleton/CameraStateBits.h"
#include "capabilities/skeleton/OperationGrant.h"
#include "contracts/CapabilityIds.h"
#include "framework/capability/CapabilityEvents.h"
#include "framework/capability/SerializedValue.h"

namespace ov {

// The members get defaults first, because the calls below may leave them alone: without a usable
// EV interval, three steps per stop remain.
bool COvCapFlexibleProgram::FirstEvaluation() {
    deviceStatus0_ = false;
    settable_ = 1;
    stepsPerStop_ = 3;
    SetDeviceSixths(0);
    ReadDeviceFlags();
    UpdateAvailability();
    if (!OnIDChanged(kOvCapId_EVInterval, 0)) return false;
    if (!OnIDChanged(kOvCapId_ExposureMode, 0)) return false;
    return NotifyFirstValue();
}

bool COvCapFlexibleProgram::ReadDeviceFlags() {
    deviceStatus0_ = (Links().DeviceStatusBits() & kOvDeviceStatus_Bit0) != 0;
    return true;
}

// Without a watcher the mode counts as 0, the one in which setting is possible. Live view blocks
// it when the selector is 1 and the status is not 0.
void COvCapFlexibleProgram::UpdateAvailability() {
    PropertyLinks& links = Links();
    COvReadOnlyType2* watcher = links.Watcher();
    const bool programMode = watcher == nullptr || watcher->GetEffectiveMode() == 0;
    const bool movieLiveView =
        links.SiblingValue(kOvCapId_LiveViewSelector) == 1 && links.SiblingValue(kOvCapId_LiveViewStatus) != 0;
    const bool available = programMode && !deviceStatus0_ && settable_ == 1 && !movieLiveView &&
                           links.SiblingValue(kOvCapId_SpotWBMode) != 1;
    EnableOperation(*this, kOvTARNCapOperation_Set, available);
}

// Stores the camera's set permission without applying it; it takes effect at the next
// UpdateAvailability.
bool COvCapFlexibleProgram::ReadFromDevice() {
    DeviceValueRecord record = Links().Request();
    if (!ReadSixths(record)) return false;
    settable_ = static_cast<u8>(record.list.getSet);
    return true;
}

bool COvCapFlexibleProgram::TakePushed(i32 value) {
    if (value == kOvFlexibleProgram_DeviceStatusMarker) {
        // The siblings that follow device status bit 0 hear of it as a change of this capability.
        const bool was = deviceStatus0_;
        ReadDeviceFlags();
        return deviceStatus0_ == was || NotifyObservers();
    }
    const u32 operations = Operations();
    const i32 sixths = DeviceSixths();
    if (!ReadFromDevice()) return false;
    UpdateAvailability();
    const bool operationsChanged = Operations() != operations;
    if (DeviceSixths() == sixths) {
        if (operationsChanged) FireEvent(kOvCapEvent_DescriptionChanged, CapabilityId());
        return true;
    }
    if (!NotifyObservers()) return false;
    // One event covers both changes, and changed operations outrank the changed value.
    FireEvent(operationsChanged ? kOvCapEvent_DescriptionChanged : kOvCapEvent_ValueChanged, CapabilityId());
    return true;
}

bool COvCapFlexibleProgram::OnIDChanged(u32 capabilityId, u32 notify) {
    const HeldBeforeNotice before = HeldNow();
    switch (capabilityId) {
    case kOvCapId_EVInterval: {
        const std::optional<u32> perStop = StepsPerStop(Links().SiblingValue(kOvCapId_EVInterval));
        if (!perStop) return true;
        stepsPerStop_ = *perStop;
        SetStepsPerStop(*perStop);
        break;
    }
    case kOvCapId_ExposureMode:
    case kOvCapId_UserMode1:
    case kOvCapId_UserMode2:
    case kOvCapId_UserMode3:
    case kOvCapId_LiveViewSelector:
    case kOvCapId_LiveViewStatus:
    case kOvCapId_SpotWBMode:
        UpdateAvailability();
        break;
    default:
        return true;
    }
    return ReReadAfterNotice(before, notify);
}

bool COvCapFlexibleProgram::Load(const SerializedValueRecord* record, u32 size) {
    SerialValue loaded;
    // NaN is refused here because clamp would let it through and its conversion to an integer is
    // undefined.
    if (!DecodeSerialized(record, size, kOvSerializedSize_Double, kOvSerializeKind_Double, &loaded) ||
        std::isnan(loaded.d)) {
        Error().Set(kOvErrorKind_BadValue, Links().Location(__LINE__));
        return false;
    }
    const CapabilityDescription before = Description();
    UpdateAvailability();
    const std::optional<u32> perStop = StepsPerStop(Links().SiblingValue(kOvCapId_EVInterval));
    if (!perStop) {
        Error().Set(kOvErrorKind_Unexpected, Links().Location(__LINE__));
        return false;
    }
    const bool sameSteps = *perStop == stepsPerStop_;
    stepsPerStop_ = *perStop;
    SetStepsPerStop(*perStop);
    if (SameCapValue(loaded.d, Current()) && sameSteps && Operations() == before.operations &&
        Description().visibility == before.visibility) {
        return true;
    }
    // Clamped first, then cut towards zero to whole sixths: with 1.7 stops inside the range, 1.7 *
    // 6 = 10.2 is held as 10, and -1.7 as -10.
    SetDeviceSixths(static_cast<i32>(std::trunc(std::clamp(loaded.d, Minimum(), Maximum()) * 6.0)));
    TakeStops(loaded.d);
    // Where Set is not permitted the loaded value is held without being sent, and the observers
    // are still notified.
    if ((Operations() & kOvTARNCapOperation_Set) != 0 && !WriteToDevice()) return false;
    return NotifyObservers();
}

}  // namespace ov
