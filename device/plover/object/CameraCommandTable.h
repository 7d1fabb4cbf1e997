// clang-format off
// (data tables: one row per line)
#pragma once
// The device object's camera commands: one row per command, {name, sub-code, p1, p2, p3}. Each
// sends device-control command 6 with the sub-code and three parameters taken from the caller's
// record (its command parameters 1 to 3 or its current value) or fixed.
#include <cstddef>
#include <cstdint>

#include "contracts/CameraCommand.h"

namespace ov {

// Where a camera-command parameter comes from.
enum class CommandArg : std::uint8_t { Zero, One, P1, P2, P3, Value };

// X(name, sub-code, p1, p2, p3); the name is a CameraCommand.
#define OV_DEVICE_CAMERA_COMMANDS(X) \
    X(Capture, 0, P1, P2, P3) \
    X(AFCapture, 1, P1, P2, P3) \
    X(TerminateCapture, 12, P1, P2, Zero) \
    X(PreCapture, 2, Value, Zero, Zero) \
    X(PreCaptureAsync, 34, Value, Zero, Zero) \
    X(ContrastAF, 3, P1, P2, Zero) \
    X(LockCamera, 5, One, Zero, Zero) \
    X(UnlockCamera, 5, Zero, Zero, Zero) \
    X(LockExposure, 24, One, Zero, Zero) \
    X(UnlockExposure, 24, Zero, Zero, Zero) \
    X(CaptureDustImage, 6, P1, P2, Zero) \
    X(DeleteDramImage, 7, P1, P2, Zero) \
    X(StartLiveView, 8, Zero, Zero, Zero) \
    X(EndLiveView, 8, One, Zero, Zero) \
    X(MFDrive, 4, P1, P2, Zero) \
    X(ChangeContrastAFArea, 9, P1, P2, Zero) \
    X(DeleteCustomImagetone, 10, P1, P2, Zero) \
    X(DeleteMovieCustomImagetone, 19, P1, P2, Zero) \
    X(StartMovieRecInCard, 11, Zero, Zero, Zero) \
    X(EndMovieRecInCard, 11, One, Zero, Zero) \
    X(StartSpotWBMode, 13, Zero, Zero, Zero) \
    X(EndSpotWBMode, 13, One, Zero, Zero) \
    X(SpotWBMeasure, 15, Zero, Zero, Zero) \
    X(SpotWBChangeArea, 14, P1, P2, Zero) \
    X(SpotWBResultDispEnd, 16, Zero, Zero, Zero) \
    X(StartTrackingAFArea, 25, P1, P2, Zero) \
    X(EndTrackingAFArea, 26, Zero, Zero, Zero) \
    X(TestFlash, 18, P1, P2, Zero) \
    X(SaveCameraSetting, 23, Zero, Zero, Zero) \
    X(CaptureAsync, 20, P1, P2, P3) \
    X(AFCaptureAsync, 21, P1, P2, P3) \
    X(DeviceReady, 22, Zero, Zero, Zero) \
    X(ChangeMonitorOffStatus, 27, P1, Zero, Zero) \
    X(InitiatePixelMapping, 28, Zero, Zero, Zero) \
    X(ResetMenuBank, 29, Zero, Zero, Zero) \
    X(ResetWBMode, 30, Zero, Zero, Zero) \
    X(MovieResetWBMode, 32, Zero, Zero, Zero) \
    X(ResetCustomSetting, 33, Zero, Zero, Zero) \
    X(ResetFileNumber, 31, Zero, Zero, Zero)

struct CameraCommandRow {
    std::uint16_t slot;
    std::int32_t subCode;
    CommandArg args[3];
    const char* name;
};

inline constexpr std::size_t kCameraCommandCount = 39;
extern const CameraCommandRow kCameraCommands[kCameraCommandCount];

// Row of a command; null for a value that names none.
const CameraCommandRow* FindCameraCommand(CameraCommand command);

}  // namespace ov
