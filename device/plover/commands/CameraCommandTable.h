#pragma once
// CamletB's 35 camera commands of OvDevCtrlEntry command 6 as rows of the shared row form
// (device/commands/CameraCommandRow.h).
#include "device/commands/CameraCommandRow.h"
#include <cstdint>

namespace ov::device {

inline constexpr std::int32_t kLastCameraSubCode = 34;

// The rows of sub-codes 0..34 and the choices of sub-code 3.
const CameraCommandRows& PloverCameraCommands();

}  // namespace ov::device
