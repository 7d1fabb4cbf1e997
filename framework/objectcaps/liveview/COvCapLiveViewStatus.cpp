/*
 * Turns the host's value into start and end calls on the device control, and the camera's answers
 * back into a state. A CapSet goes through Operation, which stores the value, lets WriteToDevice
 * act on it and then announces the change. A change report enters through SetValue, which reads
 * the state again and tells observers and host only if it differs. Other commands are left to the
 * base class.
 */
#include "framework/objectcaps/liveview/COvCapLiveViewStatus.h"

#include "framework/capability/CapabilityEvents.h"
#include "framework/capability/HostData.h"

namespace ov {

namespace {
constexpr CapabilityDescription kDescription{
    kOvCapId_LiveViewStatus, 4, kOvTARNCapOperation_Get | kOvTARNCapOperation_Set | kOvTARNCapOperation_GetDefault,
    22800};
}  // namespace

bool COvCapLiveViewStatus::Initialize() {
    if (!binding_.Bind(*this, LinkDeviceControl())) return false;
    SetCurrent(kOvLiveViewStatus_Off);
    SetDefault(kOvLiveViewStatus_Off);
    SetDescription(kDescription);
    DeviceValueRecord hint = binding_.Request();
    if (!binding_.Call(WrapperPosition::GetLiveViewImageModeHint, &hint)) return binding_.CopyDeviceError(*this);
    DeviceValueRecord mode = binding_.Request();
    // A hint of 2 gives mode 0, a hint of 1 gives mode 5. An error in either call fails the open.
    mode.value.current = hint.value.current == 2 ? 0 : 5;
    if (!binding_.Call(WrapperPosition::SetLiveViewImageMode, &mode)) return binding_.CopyDeviceError(*this);
    return true;
}

u32 COvCapLiveViewStatus::Operation(u32 command, u32 dataType, TARNData data, OvTask* task) {
    if (command != kOvTARNCommand_CapSet) return COvCapUnsignedInteger::Operation(command, dataType, data, task);
    constexpr CapCommandRule kSetRule[] = {
        {kOvTARNCommand_CapSet, DataTypeBits(kOvTARNDataType_Unsigned, kOvTARNDataType_UnsignedPtr)}};
    if (!CheckCommand(kSetRule, command, dataType, data)) return kOvStep_Failed;
    const u32 value = ValueToStore(dataType == kOvTARNDataType_Unsigned ? HostU32(data) : ReadHost<u32>(data));
    const u32 old = Current();
    // WriteToDevice acts on Current(), so the new value is stored before the write and put back if
    // the write fails. A CapSet of 4, stored unchanged by this class, reaches the default branch
    // there, fails with BadValue and leaves the old state in place.
    SetCurrent(value);
    if (!WriteToDevice()) {
        SetCurrent(old);
        return ToleratedStep();
    }
    return NotifyChange();
}

bool COvCapLiveViewStatus::SetValue(i32) {
    const u32 kept = Current();
    if (!ReadFromDevice()) return false;
    if (Current() == kept) return true;
    // Observers are told before the host's event is fired, and a failed notification suppresses
    // that event.
    if (!NotifyObservers()) return false;
    FireEvent(kOvCapEvent_ValueChanged, kOvCapId_LiveViewStatus);
    return true;
}

bool COvCapLiveViewStatus::ReadFromDevice() {
    DeviceValueRecord status = binding_.Request();
    if (!binding_.Call(WrapperPosition::GetLiveViewStatus, &status)) return binding_.CopyDeviceError(*this);
    DeviceValueRecord on = binding_.Request();
    if (!binding_.Call(WrapperPosition::GetLiveViewOn, &on)) return binding_.CopyDeviceError(*this);
    // The on/off answer takes precedence: off gives 0 whatever the status says. When on, status 1
    // gives 3 and status 2 gives 4. Both answers are fetched before anything is stored, so a
    // failed call leaves the held state unchanged.
    if (on.value.current == 0) {
        SetCurrent(kOvLiveViewStatus_Off);
    } else {
        SetCurrent(status.value.current == 1 ? kOvLiveViewStatus_On : kOvLiveViewStatus_OnOtherState);
    }
    return true;
}

bool COvCapLiveViewStatus::WriteToDevice() {
    DeviceValueRecord record = binding_.Request();
    switch (Current()) {
    case kOvLiveViewStatus_On: {
        // Only starting is held back by the refusal flag; switching off goes straight to the
        // device control.
        DeviceValueRecord status = binding_.Request();
        binding_.Control()->CheckDeviceStatus(&status);  // only the flags count
        if ((status.value.current & kOvDeviceStatus_LiveViewRefused) != 0) {
            Fail(kOvErrorKind_LiveViewRefused);
            return false;
        }
        return binding_.Control()->StartLiveView(&record) || binding_.CopyDeviceError(*this);
    }
    case kOvLiveViewStatus_Off:
        return binding_.Control()->EndLiveView(&record) || binding_.CopyDeviceError(*this);
    default:
        Fail(kOvErrorKind_BadValue);
        return false;
    }
}

}  // namespace ov
