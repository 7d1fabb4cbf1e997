#pragma once
// The exposure modes as Camlet's exposure-mode capability reports them, and the tests the other
// property classes make of them.
#include "base/OvTypes.h"

namespace ov::curlew {

inline constexpr i32 kExposureModeProgram = 0;
inline constexpr i32 kExposureModeManual = 3;
inline constexpr i32 kExposureModeScene = 14;
inline constexpr i32 kExposureModeEffects = 17;

// Program, aperture priority, shutter priority and manual: the modes in which most settings can be set.
constexpr bool IsSettingMode(i32 mode) { return mode >= kExposureModeProgram && mode <= kExposureModeManual; }
// The two modes in which the camera decides compensation and sensitivity itself.
constexpr bool IsAutomaticMode(i32 mode) { return mode == 5 || mode == 13; }

}  // namespace ov::curlew
