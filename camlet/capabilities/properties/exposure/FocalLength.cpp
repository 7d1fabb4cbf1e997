/*
 * Reads the focal length from the camera and decides when others hear of a change. A camera report
 * is judged by whole millimetres, a change of aperture or lens by the full value.
 */
#include "camlet/capabilities/properties/exposure/FocalLength.h"

#include "capabilities/skeleton/AnnounceChange.h"
#include "contracts/CapabilityIds.h"
#include "framework/capability/CapabilityEvents.h"

namespace ov::camlet {

bool COvCapFocalLength::ReadFromDevice() {
    ov::DeviceValueRecord record = Links().Request();
    if (!Links().CallDevice(*this, Descriptor().getSlot, record)) return false;
    const i32 hundredths = record.value.current;
    // Integer division drops the fraction: 5550 is kept as 55 here, while the current value
    // becomes 55.5.
    millimetres_ = hundredths / 100;
    SetCurrent(hundredths * 0.01);
    return true;
}

bool COvCapFocalLength::TakePushed(i32) {
    // Saved before the read overwrites it. From 5510 to 5590 nobody is told; from 5590 to 5600 the
    // observers are.
    const i32 millimetres = millimetres_;
    if (!ReadFromDevice()) return false;
    return millimetres_ == millimetres || NotifyObservers();
}

bool COvCapFocalLength::OnIDChanged(u32 capabilityId, u32 notify) {
    if (capabilityId != kOvCapId_Aperture && capabilityId != kOvCapId_LensInfo) return true;
    const double value = Current();
    if (!ReadFromDevice()) return false;
    if (SameCapValue(Current(), value)) return true;
    return AnnounceChange(*this, notify, kOvCapEvent_ValueChanged);
}

}  // namespace ov::camlet
