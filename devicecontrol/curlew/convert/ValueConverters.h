#pragma once
// The six converters in the form the facade's members forward to: the value and a direction in, the
// converted value out. None fails: a value outside its table gives the table's fallback.
#include <cstdint>

namespace ov::curlew::convert {

// Shutter index <-> exposure time ((numerator << 16) | denominator seconds); Bulb 555 <-> 0xFFFFFFFF,
// Time 777 <-> 0xFFFFFFFD; anything else 0.
std::uint32_t ConvertExposureTime(std::uint32_t value, bool toCamera);
std::int32_t ConvertSensitivity(std::int32_t value, bool toCamera);
std::int32_t ConvertISOAutoShutterTime(std::int32_t value, bool toCamera);
std::int32_t ConvertHDRMode(std::uint32_t value, bool toCamera);
std::int32_t ConvertAFAreaPoint(std::int32_t value, bool toCamera);
// Camera to module only: 0 to 7 stay, anything else becomes 8.
std::int32_t ConvertFlashValue(std::uint32_t value);

}  // namespace ov::curlew::convert
