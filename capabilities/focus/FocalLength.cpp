#include "capabilities/focus/FocusClasses.h"

#include "capabilities/skeleton/CameraStateBits.h"
#include "contracts/CapabilityIds.h"
#include "framework/capability/CapabilityEvents.h"

namespace ov {

bool COvCapFocalLength::ReadFromDevice() {
    DeviceValueRecord record = Links().Request();
    if (!Links().CallDevice(*this, WrapperPosition::GetLensStatus, record)) return false;
    if (record.value.current == kOvLensStatus_NoLensData) {
        SetCurrent(0.0);
        millimetres_ = 0;
        return true;
    }
    if (!Links().CallDevice(*this, WrapperPosition::GetFocalLength, record)) return false;
    const i32 hundredths = record.value.current;
    millimetres_ = hundredths / 100;
    SetCurrent(hundredths * 0.01);
    return true;
}

bool COvCapFocalLength::TakePushed(i32) {
    const i32 millimetres = millimetres_;
    if (!ReadFromDevice()) return false;
    return millimetres_ == millimetres || NotifyObservers();
}

bool COvCapFocalLength::OnIDChanged(u32 capabilityId, u32 notify) {
    if (capabilityId != kOvCapId_Aperture && capabilityId != kOvCapId_LensInfo) return true;
    const double value = Current();
    if (!ReadFromDevice()) return false;
    if (SameCapValue(Current(), value)) return true;
    if (!Subject().Notify(CapabilityId(), notify)) {
        Error().CopyFrom(&Subject());
        return false;
    }
    if (notify != 0) FireEvent(kOvCapEvent_ValueChanged, CapabilityId());
    return true;
}

}  // namespace ov
