// A source object for the live-view capabilities: owner (ids, capability manager) whose device control
// is scripted with the live-view property reads over a camera.
#pragma once

#include <cstdio>
#include <vector>

#include "FakeOwnerBase.h"

namespace ov::captest {

struct LiveViewCameraState {
    i32 liveViewStatus = 1;  // camera property: 1 when its live view runs normally
    i32 liveViewOn = 0;
    i32 modeHint = 2;
    i32 mode = 7;
    i32 pictureSize = 1;
    i32 prohibit = 0;
    i32 statusFlags = 0;  // CheckDeviceStatus
    u32 blockSize = 64;   // GetLiveViewBufferSize
    std::vector<i32> imageStatusList{0, 1};
    i32 imageStatus = 0;
    i32 imageStatusDefault = 0;
    u8 pictureByte = 0xA5;  // every byte of a read picture
};

class FakeLiveViewCamera final : public FakeOwnerBase {
public:
    FakeLiveViewCamera();

    LiveViewCameraState camera;
    const char* cameraName = "OV-1";
    std::vector<i32> modeWrites, sizeWrites;

private:
    bool GetDeviceName(SourceNameRecord* record);
    bool CheckDeviceStatus(DeviceValueRecord* record);
    bool LiveViewCommand(CameraCommand command, DeviceValueRecord* record);
    bool GetLiveViewBufferSize(DeviceValueRecord* record);
    bool ReadLiveViewImage(DataReadRequest* request);
    // The live-view property wrappers, by interface position; any other position is refused.
    void ScriptWrappers();
    bool SetLiveViewImageMode(DeviceValueRecord* r);
    bool SetLiveViewImageSize(DeviceValueRecord* r);
    bool GetLiveViewImageStatus(DeviceValueRecord* r);
    bool Read(DeviceValueRecord* r, i32 value);
};

}  // namespace ov::captest
