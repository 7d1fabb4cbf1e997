/*
 * Reads a camera's power state on demand and on change reports, and keeps it as one integer.
 * ReadFromDevice asks for the power source first and for the level only when off mains; Initialize
 * ends with it, and SetValue uses it to compare old and new values before telling observers.
 */
#include "framework/objectcaps/source/COvCapBatteryLevel.h"

#include "framework/capability/CapabilityEvents.h"
#include "framework/core/SourceUnits.h"
#include "framework/interfaces/DeviceControlPositions.h"

namespace ov {

namespace {
constexpr i32 kPowerSourceMains = 1;
}

COvCapBatteryLevel::~COvCapBatteryLevel() { ReleaseInterface(ids_); }

bool COvCapBatteryLevel::Initialize() {
    control_ = LinkDeviceControl();
    if (control_ == nullptr) return false;
    // A repeated Initialize would otherwise lose the reference taken by the earlier one.
    ReleaseInterface(ids_);
    ids_ = QueryOwnerIds();
    if (ids_ == nullptr) return false;
    OvRef<IOvCapabilityManager> manager = QueryOwnerManager();
    if (!manager || !TakeEventSink(manager.get())) return false;
    SetDescription(CapabilityDescription{kOvCapId_BatteryLevel, 1, kOvTARNCapOperation_Get, 1048});
    SetCurrent(0);
    // A camera that cannot tell its power cannot be opened.
    return ReadFromDevice();
}

bool COvCapBatteryLevel::ReadFromDevice() {
    DeviceValueRecord power{};
    power.deviceId = static_cast<i32>(ids_->GetSourceId());
    if (!control_->CallWrapper(WrapperPosition::GetPowerSource, &power)) {
        Error().CopyFrom(control_);
        return false;
    }
    // On mains the second camera call is skipped, so a failing level read cannot matter there.
    if (power.value.current == kPowerSourceMains) {
        SetCurrent(kOnMains);
        return true;
    }
    DeviceValueRecord level{};
    level.deviceId = power.deviceId;
    if (!control_->CallWrapper(WrapperPosition::GetBatteryLevel, &level)) {
        Error().CopyFrom(control_);
        return false;
    }
    SetCurrent(level.value.current);
    return true;
}

bool COvCapBatteryLevel::SetValue(i32) {
    const i32 before = Current();
    if (!ReadFromDevice()) return false;
    if (Current() != before && !NotifyObservers()) return false;
    // Tested apart from the change, so a repeated report of 0 fires the event and fails again.
    if (Current() == 0) {
        FireEvent(kOvCapEvent_ValueChanged, kOvCapId_BatteryLevel);
        Error().Set(kOvErrorKind_Deferred, OV_LOC(kOvUnit_SourceCaps), 0);
        return false;
    }
    return true;
}

}  // namespace ov
