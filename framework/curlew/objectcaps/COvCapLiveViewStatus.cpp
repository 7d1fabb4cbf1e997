/*
 * Holds the live-view status and turns a stored value into a start or end call to the camera.
 * ReadFromDevice and SetValue take a value as it is, while ValueToStore maps a host's request to
 * what WriteToDevice understands.
 */
#include "framework/curlew/objectcaps/COvCapLiveViewStatus.h"

#include "framework/capability/CapabilityEvents.h"

namespace ov::curlew {

namespace {
constexpr CapabilityDescription kDescription{
    kOvCapId_LiveViewStatus, 4, kOvTARNCapOperation_Get | kOvTARNCapOperation_Set | kOvTARNCapOperation_GetDefault,
    22800};
constexpr u32 kOff = 0;
constexpr u32 kOn = 1;
constexpr u32 kOnAsTheFirstModuleSaysIt = 3;
}  // namespace

bool COvCapLiveViewStatus::Initialize() {
    if (!Binding().Bind(*this, LinkDeviceControl())) return false;
    SetCurrent(kOff);
    SetDefault(kOff);
    SetDescription(kDescription);
    return true;
}

u32 COvCapLiveViewStatus::ValueToStore(u32 requested) const {
    return requested == kOnAsTheFirstModuleSaysIt ? kOn : requested;
}

bool COvCapLiveViewStatus::SetValue(i32 value) {
    if (Current() == static_cast<u32>(value)) return true;
    // Stored before the observers are told, so one that reads the status back finds the new value.
    // If telling them fails, the value stays stored and no event is fired.
    SetCurrent(static_cast<u32>(value));
    if (!NotifyObservers()) return false;
    FireEvent(kOvCapEvent_ValueChanged, kOvCapId_LiveViewStatus);
    return true;
}

bool COvCapLiveViewStatus::ReadFromDevice() {
    DeviceValueRecord status = Binding().Request();
    if (!Binding().Call(WrapperPosition::GetLiveViewStatus, &status)) return Binding().CopyDeviceError(*this);
    SetCurrent(static_cast<u32>(status.value.current));
    return true;
}

bool COvCapLiveViewStatus::WriteToDevice() {
    DeviceValueRecord record = Binding().Request();
    // Works from the stored value, not from an argument, so it must be set first. A 2, for
    // example, fails as a bad value without reaching the camera.
    switch (Current()) {
    case kOn:
        return Binding().Control()->StartLiveView(&record) || Binding().CopyDeviceError(*this);
    case kOff:
        return Binding().Control()->EndLiveView(&record) || Binding().CopyDeviceError(*this);
    default:
        Fail(kOvErrorKind_BadValue);
        return false;
    }
}

}  // namespace ov::curlew
