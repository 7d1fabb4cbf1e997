#pragma once
// The named converters in the form the device control's members forward to: the value is rewritten
// in place, `toDevice` picks the direction, false for a value without a counterpart (toward the device
// the value then stays; toward the module it takes the converter's fallback).
#include <cstdint>

namespace ov::convert {

bool ConvertWBMode(std::int32_t* value, bool toDevice);
bool ConvertMovieWBMode(std::int32_t* value, bool toDevice);
bool ConvertExposureMode(std::int32_t* value, bool toDevice);
bool ConvertExposureDelay(std::int32_t* value, bool toDevice);
bool ConvertISOAutoShutterTime(std::int32_t* value, bool toDevice);
bool ConvertMovieScreenSize(std::int32_t* value, bool toDevice);
// `modelFlags` are the device control's model flags; kModelFlagAltSensitivity picks the table.
bool ConvertSensitivity(std::int32_t* value, bool toDevice, std::uint32_t modelFlags);

// Returns the converted value; 0 when there is none.
std::int32_t ConvertExposureTime(std::int32_t value, bool toDevice);

// Camera to module only: 0 to 7 stay, anything else becomes 8 (and answers false).
bool ConvertExternalFlashMode(std::int32_t* value);

}  // namespace ov::convert
