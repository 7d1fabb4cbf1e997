#pragma once
// Camera commands by name: how the device control's callers ask for one (IOvRM5DeviceControl) and
// how the device object runs it (its command table). The value is the command's slot in the device
// object's interface.
#include <cstdint>

namespace ov {

enum class CameraCommand : std::uint16_t {
    None = 0,  // no command
    Capture = 22,
    AFCapture = 23,
    TerminateCapture = 24,
    PreCapture = 25,
    PreCaptureAsync = 26,
    ContrastAF = 27,
    LockCamera = 28,
    UnlockCamera = 29,
    LockExposure = 30,
    UnlockExposure = 31,
    CaptureDustImage = 32,
    DeleteDramImage = 33,
    StartLiveView = 34,
    EndLiveView = 35,
    MFDrive = 36,
    ChangeContrastAFArea = 37,
    DeleteCustomImagetone = 38,
    DeleteMovieCustomImagetone = 39,
    StartMovieRecInCard = 40,
    EndMovieRecInCard = 41,
    StartSpotWBMode = 42,
    EndSpotWBMode = 43,
    SpotWBMeasure = 44,
    SpotWBChangeArea = 45,
    SpotWBResultDispEnd = 46,
    StartTrackingAFArea = 47,
    EndTrackingAFArea = 48,
    TestFlash = 57,
    SaveCameraSetting = 58,
    CaptureAsync = 59,
    AFCaptureAsync = 60,
    DeviceReady = 61,
    ChangeMonitorOffStatus = 63,
    InitiatePixelMapping = 64,
    ResetMenuBank = 65,
    ResetWBMode = 66,
    MovieResetWBMode = 67,
    ResetCustomSetting = 68,
    ResetFileNumber = 69,
};

}  // namespace ov
