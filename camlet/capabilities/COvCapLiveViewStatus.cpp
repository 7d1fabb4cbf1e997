/*
 * Turns a host's Set of the live-view status into a start or end call on the camera, and keeps the
 * held value in step with what the camera reports. Operation handles the Set itself and passes
 * other commands to the base class. It stores the value first, because WriteToDevice chooses its
 * call from the current value. Pushed values come in through SetValue, which writes nothing to the
 * camera.
 */
#include "camlet/capabilities/COvCapLiveViewStatus.h"

#include "framework/capability/CapabilityEvents.h"
#include "framework/capability/HostData.h"

namespace ov::camlet {

namespace {
constexpr CapabilityDescription kDescription{
    kOvCapId_LiveViewStatus, 4, kOvTARNCapOperation_Get | kOvTARNCapOperation_Set | kOvTARNCapOperation_GetDefault,
    22800};
constexpr u32 kOff = 0;
constexpr u32 kOn = 1;
constexpr u32 kOnAsTheFirstModuleSaysIt = 3;
}  // namespace

bool COvCapLiveViewStatus::Initialize() {
    if (!binding_.Bind(*this, LinkDeviceControl())) return false;
    SetCurrent(kOff);
    SetDefault(kOff);
    SetDescription(kDescription);
    return true;
}

u32 COvCapLiveViewStatus::Operation(u32 command, u32 dataType, TARNData data, OvTask* task) {
    if (command != kOvTARNCommand_CapSet) return COvCapUnsignedInteger::Operation(command, dataType, data, task);
    constexpr CapCommandRule kSetRule[] = {
        {kOvTARNCommand_CapSet, DataTypeBits(kOvTARNDataType_Unsigned, kOvTARNDataType_UnsignedPtr)}};
    // The type check must precede the read below, which treats anything but a plain unsigned as a
    // pointer.
    if (!CheckCommand(kSetRule, command, dataType, data)) return kOvStep_Failed;
    u32 value = dataType == kOvTARNDataType_Unsigned ? HostU32(data) : ReadHost<u32>(data);
    if (value == kOnAsTheFirstModuleSaysIt) value = kOn;
    const u32 old = Current();
    SetCurrent(value);
    if (!WriteToDevice()) {
        // Puts back the value held before the failed write. A Set of 2, for example, is stored,
        // refused by WriteToDevice as a bad value, and undone here.
        SetCurrent(old);
        return ToleratedStep();
    }
    return NotifyChange();
}

bool COvCapLiveViewStatus::SetValue(i32 value) {
    // An unchanged value ends here without notice: once a host's start has stored 1, the camera's
    // own report of 1 tells nobody again.
    if (Current() == static_cast<u32>(value)) return true;
    SetCurrent(static_cast<u32>(value));
    if (!NotifyObservers()) return false;
    FireEvent(kOvCapEvent_ValueChanged, kOvCapId_LiveViewStatus);
    return true;
}

bool COvCapLiveViewStatus::ReadFromDevice() {
    DeviceValueRecord status = binding_.Request();
    if (!binding_.Call(WrapperPosition::GetLiveViewStatus, &status)) return binding_.CopyDeviceError(*this);
    SetCurrent(static_cast<u32>(status.value.current));
    return true;
}

bool COvCapLiveViewStatus::WriteToDevice() {
    DeviceValueRecord record = binding_.Request();
    switch (Current()) {
    case kOn:
        return binding_.Control()->StartLiveView(&record) || binding_.CopyDeviceError(*this);
    case kOff:
        return binding_.Control()->EndLiveView(&record) || binding_.CopyDeviceError(*this);
    default:
        Fail(kOvErrorKind_BadValue);
        return false;
    }
}

}  // namespace ov::camlet
