// Camlet's device control: camera commands and the device-level reads (the clock is the core's).
#include "devicecontrol/curlew/COvRM5DeviceControl.h"
#include "contracts/ErrorKinds.h"

namespace ov::curlew {

namespace {
// The host's record as the device object reads it for a command or a data block.
DeviceValueRecord CommandRecord(const ov::DeviceValueRecord& host) {
    DeviceValueRecord record{};
    record.deviceId = host.deviceId;
    record.objectHandle = host.objectHandle;
    record.p1 = host.param1;
    record.p2 = host.param2;
    record.p3 = host.param3;
    return record;
}
}  // namespace

bool COvRM5DeviceControl::RunCameraCommand(CameraCommand command, ov::DeviceValueRecord* record) {
    using Operation = bool (COvCamletDevice::*)(DeviceValueRecord&);
    struct Row {
        CameraCommand command;
        Operation operation;
    };
    static constexpr Row kRows[] = {
        {CameraCommand::Capture, &COvCamletDevice::Capture},
        {CameraCommand::AFCapture, &COvCamletDevice::AFCapture},
        {CameraCommand::TerminateCapture, &COvCamletDevice::TerminateCapture},
        {CameraCommand::PreCapture, &COvCamletDevice::PreCapture},
        {CameraCommand::ContrastAF, &COvCamletDevice::ContrastAF},
        {CameraCommand::LockCamera, &COvCamletDevice::LockCamera},
        {CameraCommand::UnlockCamera, &COvCamletDevice::UnlockCamera},
        {CameraCommand::CaptureDustImage, &COvCamletDevice::CaptureDustImage},
        {CameraCommand::StartLiveView, &COvCamletDevice::StartLiveView},
        {CameraCommand::EndLiveView, &COvCamletDevice::EndLiveView},
        {CameraCommand::MFDrive, &COvCamletDevice::MFDrive},
        {CameraCommand::ChangeContrastAFArea, &COvCamletDevice::ChangeContrastAFArea},
        {CameraCommand::DeleteCustomImagetone, &COvCamletDevice::DeleteCustomImagetone},
        {CameraCommand::StartMovieRecInCard, &COvCamletDevice::StartMovieRecInCard},
        {CameraCommand::EndMovieRecInCard, &COvCamletDevice::EndMovieRecInCard},
    };
    if (record == nullptr) return Fail(kOvErrorKind_BadValue, __LINE__);
    // Deleting a picture also keeps the pending object's state.
    if (command == CameraCommand::DeleteDramImage) return DeleteDramImage(record);
    for (const Row& row : kRows) {
        if (row.command != command) continue;
        DeviceValueRecord request = CommandRecord(*record);
        return CallDevice(record->deviceId, __LINE__, [&](COvCamletDevice& d) { return (d.*row.operation)(request); });
    }
    // A command of the other family's cameras: Camlet's have no such operation.
    return Fail(kOvErrorKind_BadValue, __LINE__);
}

bool COvRM5DeviceControl::GetLockCamera(ov::DeviceValueRecord* record) {
    if (record == nullptr) return Fail(kOvErrorKind_BadValue, __LINE__);
    DeviceValueRecord request = CommandRecord(*record);
    if (!CallDevice(record->deviceId, __LINE__, [&](COvCamletDevice& d) { return d.GetLockCamera(request); }))
        return false;
    record->value.current = request.value;
    return true;
}

// Operations of the other family's cameras that Camlet's do not have.
bool COvRM5DeviceControl::GetLiveViewBufferSize(ov::DeviceValueRecord*) { return Fail(kOvErrorKind_BadValue, __LINE__); }
bool COvRM5DeviceControl::ReadDeviceData(DeviceDataRead, ov::DeviceValueRecord*) {
    return Fail(kOvErrorKind_BadValue, __LINE__);
}
bool COvRM5DeviceControl::CallWrapperForDevice(u16, i32, ov::DeviceValueRecord*) {
    return Fail(kOvErrorKind_BadValue, __LINE__);
}
bool COvRM5DeviceControl::CallPresetWrapper(u16, ov::DeviceValueRecord*, u32) {
    return Fail(kOvErrorKind_BadValue, __LINE__);
}

}  // namespace ov::curlew
