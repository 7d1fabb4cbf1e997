#pragma once
// Words of camera state that property classes test, as the device control reports them: the status
// word of the status check, the lens status and the lens-type flags. Their meaning is the device
// layer's; the classes only compare them.
#include "base/OvTypes.h"

namespace ov {

// Status word bits.
constexpr u32 kOvDeviceStatus_Bit0 = 0x01;  // hides the exposure values; announced as a FlexibleProgram change
constexpr u32 kOvDeviceStatus_Bit1 = 0x02;  // with bit 0: the camera cannot map its pixels now
constexpr u32 kOvDeviceStatus_Bit6 = 0x40;  // the shutter speed probes before it offers bulb and time
constexpr u32 kOvDeviceStatus_Bit7 = 0x80;  // with bit 0: the exposure values cannot be set now

// Lens status: no lens data available (the other values are 0x10000 and 0x20000).
constexpr i32 kOvLensStatus_NoLensData = 0x30000;

// Lens-type flags.
constexpr u32 kOvLensType_Flag200 = 0x200;  // a lens for which distortion control (movie and automatic) is not offered
constexpr u32 kOvLensType_Flag1000 = 0x1000;

}  // namespace ov
