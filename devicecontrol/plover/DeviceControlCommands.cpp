// Camera commands, the status check and the special reads of the device control: each one device
// call under the instance lock after the device check.
#include "contracts/ErrorKinds.h"
#include "devicecontrol/plover/COvRM5DeviceControl.h"
#include "devicecontrol/plover/DeviceStatusKinds.h"

namespace ov {

namespace {
using DataReadCall = bool (IOvDevice::*)(DeviceValueRecord&);

// Indexed by DeviceDataRead.
constexpr DataReadCall kDataReads[] = {
    &IOvDevice::GetImagetoneDataEx2,      &IOvDevice::GetQKHandles,       &IOvDevice::GetQKAttrDesc,
    &IOvDevice::GetQKAttrValue,           &IOvDevice::GetQKGroupAttrDesc, &IOvDevice::GetQKGroupAttrValue,
    &IOvDevice::GetManualSettingLensData,
};
// Catches a table whose length no longer matches the enum's last value, but not two swapped
// entries; their order has to follow DeviceDataRead by hand.
static_assert(sizeof(kDataReads) / sizeof(kDataReads[0]) ==
              static_cast<std::size_t>(DeviceDataRead::ManualSettingLensData) + 1);
}  // namespace

bool COvRM5DeviceControl::RunCameraCommand(CameraCommand command, DeviceValueRecord* record) {
    // The null test comes first because the lines below read the command's device id from the
    // record. A command that FindCameraCommand does not know is refused before the device is
    // involved.
    if (record == nullptr || FindCameraCommand(command) == nullptr) return Fail(kOvErrorKind_BadValue, __LINE__);
    // Deleting a picture also keeps the pending object's state.
    if (command == CameraCommand::DeleteDramImage) return DeleteDramImage(record);
    return CallDevice(record->deviceId, __LINE__, [&](IOvDevice& d) { return d.RunCameraCommand(command, *record); });
}

bool COvRM5DeviceControl::CheckDeviceStatus(DeviceValueRecord* record) {
    if (record == nullptr) return Fail(kOvErrorKind_BadValue, __LINE__);
    // When this call fails, the function returns without a Fail of its own, so the error kind set
    // below applies only to a status that was actually read.
    if (!CallDevice(record->deviceId, __LINE__, [&](IOvDevice& d) { return d.GetDeviceStatus(*record); })) return false;
    const u32 kind = DeviceStatusKind(static_cast<u32>(record->value.current));
    // Kind 0 means the status is no obstacle; any other kind becomes the error itself. The status
    // read stays in the record in both cases.
    return kind == 0 || Fail(kind, __LINE__);
}

bool COvRM5DeviceControl::GetLockCamera(DeviceValueRecord* record) {
    if (record == nullptr) return Fail(kOvErrorKind_BadValue, __LINE__);
    // The device answers in a record of another type, and its value is copied to the host's record
    // only after the call succeeded.
    SessionValueRecord answer{};
    if (!CallDevice(record->deviceId, __LINE__, [&](IOvDevice& d) { return d.GetLockCamera(*record, answer); }))
        return false;
    record->value.current = answer.value;
    return true;
}

bool COvRM5DeviceControl::GetLiveViewBufferSize(DeviceValueRecord* record) {
    if (record == nullptr) return Fail(kOvErrorKind_BadValue, __LINE__);
    LiveViewBufferSizeRecord answer{};
    if (!CallDevice(record->deviceId, __LINE__, [&](IOvDevice& d) { return d.GetLiveViewBufferSize(*record, answer); }))
        return false;
    // Only the current value is set here, cast because the record's field is signed.
    record->value.current = static_cast<i32>(answer.size);
    return true;
}

bool COvRM5DeviceControl::ReadDeviceData(DeviceDataRead which, DeviceValueRecord* record) {
    const auto index = static_cast<std::size_t>(which);
    // The bound is tested before the table is indexed, since an enum parameter can carry a number
    // beyond its last enumerator.
    if (record == nullptr || index >= sizeof(kDataReads) / sizeof(kDataReads[0]))
        return Fail(kOvErrorKind_BadValue, __LINE__);
    return CallDevice(record->deviceId, __LINE__, [&](IOvDevice& d) { return (d.*kDataReads[index])(*record); });
}

}  // namespace ov
