// clang-format off
// (data tables: one row per line)
#pragma once
// The device object's camera commands: one row per command, {slot, name, sub-code, p1, p2, p3}. Each
// sends device-control command 6 with the sub-code and three parameters taken from the caller's
// record (its command parameters 1 to 3 or its current value) or fixed.
#include <cstddef>
#include <cstdint>

namespace ov {

// Where a camera-command parameter comes from.
enum class CommandArg : std::uint8_t { Zero, One, P1, P2, P3, Value };

// X(slot, name, sub-code, p1, p2, p3)
#define OV_DEVICE_CAMERA_COMMANDS(X) \
    X(22, Capture, 0, P1, P2, P3) \
    X(23, AFCapture, 1, P1, P2, P3) \
    X(24, TerminateCapture, 12, P1, P2, Zero) \
    X(25, PreCapture, 2, Value, Zero, Zero) \
    X(26, PreCaptureAsync, 34, Value, Zero, Zero) \
    X(27, ContrastAF, 3, P1, P2, Zero) \
    X(28, LockCamera, 5, One, Zero, Zero) \
    X(29, UnlockCamera, 5, Zero, Zero, Zero) \
    X(30, LockExposure, 24, One, Zero, Zero) \
    X(31, UnlockExposure, 24, Zero, Zero, Zero) \
    X(32, CaptureDustImage, 6, P1, P2, Zero) \
    X(33, DeleteDramImage, 7, P1, P2, Zero) \
    X(34, StartLiveView, 8, Zero, Zero, Zero) \
    X(35, EndLiveView, 8, One, Zero, Zero) \
    X(36, MFDrive, 4, P1, P2, Zero) \
    X(37, ChangeContrastAFArea, 9, P1, P2, Zero) \
    X(38, DeleteCustomImagetone, 10, P1, P2, Zero) \
    X(39, DeleteMovieCustomImagetone, 19, P1, P2, Zero) \
    X(40, StartMovieRecInCard, 11, Zero, Zero, Zero) \
    X(41, EndMovieRecInCard, 11, One, Zero, Zero) \
    X(42, StartSpotWBMode, 13, Zero, Zero, Zero) \
    X(43, EndSpotWBMode, 13, One, Zero, Zero) \
    X(44, SpotWBMeasure, 15, Zero, Zero, Zero) \
    X(45, SpotWBChangeArea, 14, P1, P2, Zero) \
    X(46, SpotWBResultDispEnd, 16, Zero, Zero, Zero) \
    X(47, StartTrackingAFArea, 25, P1, P2, Zero) \
    X(48, EndTrackingAFArea, 26, Zero, Zero, Zero) \
    X(57, TestFlash, 18, P1, P2, Zero) \
    X(58, SaveCameraSetting, 23, Zero, Zero, Zero) \
    X(59, CaptureAsync, 20, P1, P2, P3) \
    X(60, AFCaptureAsync, 21, P1, P2, P3) \
    X(61, DeviceReady, 22, Zero, Zero, Zero) \
    X(63, ChangeMonitorOffStatus, 27, P1, Zero, Zero) \
    X(64, InitiatePixelMapping, 28, Zero, Zero, Zero) \
    X(65, ResetMenuBank, 29, Zero, Zero, Zero) \
    X(66, ResetWBMode, 30, Zero, Zero, Zero) \
    X(67, MovieResetWBMode, 32, Zero, Zero, Zero) \
    X(68, ResetCustomSetting, 33, Zero, Zero, Zero) \
    X(69, ResetFileNumber, 31, Zero, Zero, Zero)

// Camera commands by name; the value is the command's slot.
enum class CameraCommand : std::uint16_t {
#define OV_CAMERA_COMMAND_ENUM(slot, name, sub, p1, p2, p3) name = slot,
    OV_DEVICE_CAMERA_COMMANDS(OV_CAMERA_COMMAND_ENUM)
#undef OV_CAMERA_COMMAND_ENUM
};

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
