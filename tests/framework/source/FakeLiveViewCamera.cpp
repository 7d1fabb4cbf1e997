/*
 * Plays a live-view source for capability tests, with its state held in camera. Device calls
 * arrive through handlers registered on device and read or change that state, so a start command
 * or a mode write shows up in later property reads. Picture reads fill the caller's buffer with
 * one repeated byte. Operations that go through Call are logged and can be made to fail by name.
 */
#include "FakeLiveViewCamera.h"

#include <algorithm>
#include <cstring>

namespace ov::captest {

FakeLiveViewCamera::FakeLiveViewCamera() : FakeOwnerBase(1, 0) {
    using testsupport::DeviceCall;
    using testsupport::DeviceOp;
    device.On(DeviceOp::GetDeviceName, [this](DeviceCall& c) { return GetDeviceName(c.name); });
    device.On(DeviceOp::CheckDeviceStatus, [this](DeviceCall& c) { return CheckDeviceStatus(c.liveRecord); });
    // One handler takes the commands and tells them apart by c.code, unlike the wrappers, which
    // are registered by position.
    device.On(DeviceOp::RunCameraCommand,
              [this](DeviceCall& c) { return LiveViewCommand(static_cast<CameraCommand>(c.code), c.liveRecord); });
    device.On(DeviceOp::GetLiveViewBufferSize, [this](DeviceCall& c) { return GetLiveViewBufferSize(c.liveRecord); });
    device.On(DeviceOp::ReadLiveViewImage, [this](DeviceCall& c) { return ReadLiveViewImage(c.request); });
    ScriptWrappers();
}

bool FakeLiveViewCamera::GetDeviceName(SourceNameRecord* record) {
    if (!Call("GetDeviceName") || record->deviceId != kSourceId) return false;
    // The size limit cuts a cameraName that is too long for the record and still leaves it
    // null-terminated.
    std::snprintf(record->name, sizeof record->name, "%s", cameraName);
    return true;
}

// The source is checked before Call, so a read for another source sets the error but is not
// logged. The properties in kReads share the name "read", so putting it in fail makes them fail
// together.
bool FakeLiveViewCamera::Read(DeviceValueRecord* r, i32 value) {
    if (r->deviceId != static_cast<i32>(kSourceId)) {
        error.Set(kFailKind, 0);
        return false;
    }
    if (!Call("read")) return false;
    r->value.current = value;
    return true;
}

void FakeLiveViewCamera::ScriptWrappers() {
    using testsupport::DeviceCall;
    using testsupport::DeviceOp;
    struct ValueRead {
        WrapperPosition position;
        i32 LiveViewCameraState::*value;
    };
    static constexpr ValueRead kReads[] = {
        {WrapperPosition::GetLiveViewStatus, &LiveViewCameraState::liveViewStatus},
        {WrapperPosition::GetLiveViewOn, &LiveViewCameraState::liveViewOn},
        {WrapperPosition::GetLiveViewImageModeHint, &LiveViewCameraState::modeHint},
        {WrapperPosition::GetLiveViewImageMode, &LiveViewCameraState::mode},
        {WrapperPosition::GetLiveViewProhibit, &LiveViewCameraState::prohibit},
        {WrapperPosition::GetLiveViewImageSize, &LiveViewCameraState::pictureSize},
    };
    for (const ValueRead& read : kReads) {
        // camera.*read.value is evaluated per call, so reads follow later changes such as
        // LiveViewCommand setting liveViewOn.
        device.On(read.position, [this, read](DeviceCall& c) { return Read(c.liveRecord, camera.*read.value); });
    }
    device.On(WrapperPosition::SetLiveViewImageMode,
              [this](DeviceCall& c) { return SetLiveViewImageMode(c.liveRecord); });
    device.On(WrapperPosition::SetLiveViewImageSize,
              [this](DeviceCall& c) { return SetLiveViewImageSize(c.liveRecord); });
    device.On(WrapperPosition::GetLiveViewImageStatus,
              [this](DeviceCall& c) { return GetLiveViewImageStatus(c.liveRecord); });
    // Refuses without going through Call, so these attempts leave no entry in calls.
    device.On(DeviceOp::CallWrapper, [this](DeviceCall&) {
        error.Set(kFailKind, 0);
        return false;
    });
}

bool FakeLiveViewCamera::SetLiveViewImageMode(DeviceValueRecord* r) {
    if (!Call("SetLiveViewImageMode")) return false;
    // modeWrites keeps the history while camera.mode holds the latest value, which
    // GetLiveViewImageMode then returns. A failure scripted in Call changes neither.
    modeWrites.push_back(r->value.current);
    camera.mode = r->value.current;
    return true;
}

bool FakeLiveViewCamera::SetLiveViewImageSize(DeviceValueRecord* r) {
    if (!Call("SetLiveViewImageSize")) return false;
    sizeWrites.push_back(r->value.current);
    camera.pictureSize = r->value.current;
    return true;
}

bool FakeLiveViewCamera::GetLiveViewImageStatus(DeviceValueRecord* r) {
    if (!Call("GetLiveViewImageStatus")) return false;
    r->list.current = camera.imageStatus;
    r->list.defaultValue = camera.imageStatusDefault;
    r->list.count = static_cast<i32>(camera.imageStatusList.size());
    // The copy stops at kOvDeviceValueMaxList entries. The default list {0, 1} gives a count of 2
    // and both values.
    for (std::size_t i = 0; i < camera.imageStatusList.size() && i < kOvDeviceValueMaxList; ++i) {
        r->list.values[i] = camera.imageStatusList[i];
    }
    return true;
}

// The result follows from the flags: 0 succeeds, while a value such as 4 is stored in the record
// and the call returns false. It bypasses the fail list.
bool FakeLiveViewCamera::CheckDeviceStatus(DeviceValueRecord* record) {
    calls.emplace_back("CheckDeviceStatus");
    record->value.current = camera.statusFlags;
    return camera.statusFlags == 0;
}

// The on state changes after Call succeeds, so a scripted start failure leaves liveViewOn as it
// was. Commands other than start and end succeed without touching camera, unless "other command"
// is in fail.
bool FakeLiveViewCamera::LiveViewCommand(CameraCommand command, DeviceValueRecord*) {
    if (command == CameraCommand::StartLiveView) {
        if (!Call("StartLiveView")) return false;
        camera.liveViewOn = 1;
        return true;
    }
    if (command == CameraCommand::EndLiveView) {
        if (!Call("EndLiveView")) return false;
        camera.liveViewOn = 0;
        return true;
    }
    return Call("other command");
}

bool FakeLiveViewCamera::GetLiveViewBufferSize(DeviceValueRecord* record) {
    if (!Call("GetLiveViewBufferSize")) return false;
    record->value.current = static_cast<i32>(camera.blockSize);
    return true;
}

bool FakeLiveViewCamera::ReadLiveViewImage(DataReadRequest* request) {
    if (!Call("ReadLiveViewImage")) return false;
    if (request->requestType != 2 || request->size == 0 || request->buffer == nullptr) {
        error.Set(kFailKind, 0);
        return false;
    }
    // Fills the size the caller asked for, independently of blockSize: a request for 128 bytes
    // gets 128 copies of pictureByte even when blockSize is 64.
    std::memset(request->buffer, camera.pictureByte, request->size);
    return true;
}

}  // namespace ov::captest
