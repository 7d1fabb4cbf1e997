#include "FakeLiveViewCamera.h"

#include <algorithm>
#include <cstring>

namespace ov::captest {

bool FakeLiveViewCamera::Read(DeviceValueRecord* r, i32 value) {
    if (r->deviceId != static_cast<i32>(kSourceId)) {
        error.Set(kFailKind, 0);
        return false;
    }
    if (!Call("read")) return false;
    r->value.current = value;
    return true;
}

bool FakeLiveViewCamera::CallWrapper(u16 position, DeviceValueRecord* r) {
    switch (static_cast<WrapperPosition>(position)) {
    case WrapperPosition::GetLiveViewStatus:
        return Read(r, camera.liveViewStatus);
    case WrapperPosition::GetLiveViewOn:
        return Read(r, camera.liveViewOn);
    case WrapperPosition::GetLiveViewImageModeHint:
        return Read(r, camera.modeHint);
    case WrapperPosition::GetLiveViewImageMode:
        return Read(r, camera.mode);
    case WrapperPosition::SetLiveViewImageMode:
        return SetLiveViewImageMode(r);
    case WrapperPosition::GetLiveViewProhibit:
        return Read(r, camera.prohibit);
    case WrapperPosition::GetLiveViewImageSize:
        return Read(r, camera.pictureSize);
    case WrapperPosition::SetLiveViewImageSize:
        return SetLiveViewImageSize(r);
    case WrapperPosition::GetLiveViewImageStatus:
        return GetLiveViewImageStatus(r);
    default:
        error.Set(kFailKind, 0);
        return false;
    }
}

bool FakeLiveViewCamera::SetLiveViewImageMode(DeviceValueRecord* r) {
    if (!Call("SetLiveViewImageMode")) return false;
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
    for (std::size_t i = 0; i < camera.imageStatusList.size() && i < kOvDeviceValueMaxList; ++i) {
        r->list.values[i] = camera.imageStatusList[i];
    }
    return true;
}

bool FakeLiveViewCamera::CheckDeviceStatus(DeviceValueRecord* record) {
    calls.emplace_back("CheckDeviceStatus");
    record->value.current = camera.statusFlags;
    return camera.statusFlags == 0;
}

bool FakeLiveViewCamera::RunCameraCommand(CameraCommand command, DeviceValueRecord*) {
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
    std::memset(request->buffer, camera.pictureByte, request->size);
    return true;
}

}  // namespace ov::captest
