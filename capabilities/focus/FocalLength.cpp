/*
 * Reads the focal length in two steps, lens status first and then the length, and keeps it as a
 * precise value and as whole millimetres. A camera report compares the whole millimetres, while a
 * lens or aperture change compares the precise value.
 */
#include "capabilities/focus/FocusClasses.h"

#include "capabilities/skeleton/AnnounceChange.h"
#include "capabilities/skeleton/CameraStateBits.h"
#include "contracts/CapabilityIds.h"
#include "framework/capability/CapabilityEvents.h"

namespace ov {

bool COvCapFocalLength::ReadFromDevice() {
    DeviceValueRecord record = Links().Request();
    if (!Links().CallDevice(*this, WrapperPosition::GetLensStatus, record)) return false;
    if (record.value.current == kOvLensStatus_NoLensData) {
        TakeHundredths(0);
        return true;
    }
    if (!Links().CallDevice(*this, WrapperPosition::GetFocalLength, record)) return false;
    TakeHundredths(record.value.current);
    return true;
}

void COvCapFocalLength::TakeHundredths(i32 hundredths) {
    // Integer division drops the fraction: 5050 gives 50 here and 50.5 as the value, so a report
    // moving it to 5090 tells no observer.
    millimetres_ = hundredths / 100;
    SetCurrent(hundredths * 0.01);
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
    return SameCapValue(Current(), value) || AnnounceChange(*this, notify, kOvCapEvent_ValueChanged);
}

}  // namespace ov
