#pragma once
// Camlet's 14 camera commands of OvDevCtrlEntry command 6 as rows of the shared row form
// (device/commands/CameraCommandRow.h).
#include "device/commands/CameraCommandRow.h"
#include <cstdint>

namespace ov::curlew {

inline constexpr std::int32_t kLastCameraSubCode = 13;

// Sub-codes with a path or rule of their own beside their row.
inline constexpr std::int32_t kSubCapture = 0;
inline constexpr std::int32_t kSubCaptureToCard = 1;
inline constexpr std::int32_t kSubPreCapture = 2;
inline constexpr std::int32_t kSubAfDrive = 3;
inline constexpr std::int32_t kSubCameraLock = 5;
inline constexpr std::int32_t kSubDeleteObject = 7;
inline constexpr std::int32_t kSubLiveView = 8;
inline constexpr std::int32_t kSubTerminateCapture = 12;

// The completion poll of a capture (attempts, 100 ms apart); a deletion answered busy with p2 = 6 is
// polled as long.
inline constexpr std::uint32_t kCapturePollLimit = 185000;

// Sub-code 12 with p1 = 1080 on a camera of model flags 1 polls p2 + 20 times instead of its row's limit.
inline constexpr std::uint32_t kTerminateLiveViewFrames = 1080;
inline constexpr std::uint32_t kTerminateLiveViewExtraPolls = 20;

// The rows of sub-codes 0..13 and the choices of sub-code 3.
const device::CameraCommandRows& CurlewCameraCommands();

}  // namespace ov::curlew
