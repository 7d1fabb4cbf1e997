#pragma once
// Every translation between the module's numbering of a property and the camera's, named by one id.
// A wrapper or event-table row holds a ConversionId as plain data; Convert() is the one body behind it.
#include <cstdint>

#include "device/property/ValueMap.h"

namespace ov::convert {

enum class ConversionId : std::uint8_t {
    None,  // values pass unchanged
    // The named converters.
    WBMode,
    MovieWBMode,
    ExposureMode,
    ExposureDelay,      // also the set side of the exposure delay
    ExposureTime,       // never fails: an unknown value becomes 0
    ExternalFlashMode,  // camera flash modes 0 to 7 stay, others become 8
    ISOAutoShutterTime,
    MovieScreenSize,
    Sensitivity,  // two tables, picked by kModelFlagAltSensitivity
    // The property value maps.
    FlashMode,
    VignetteControl,
    WBAutoType,
    CompressRAW,
    MovieLogSetting,
    NoiseReductionHighISO,
    ShootingMode,
    KLXBracketingType,
    AEBracketingStep,
    AFAreaPoint,
    ActiveTonalift,
    ImageColorSpace,
    FocusMode,
    ExternalFlashSort,
    ShutterSpeedSpecials,  // 555/666/777 <-> -1/-2/-3
    ScaledByTen,           // camera holds ten times the module's value
    Count
};

// The model flag that switches the sensitivity table.
inline constexpr std::uint32_t kModelFlagAltSensitivity = 0x2;

// Rewrites `value` in place. False when the value has no counterpart and the conversion treats that
// as a failure; the value then holds what the conversion's rule for unlisted values says.
bool Convert(ConversionId id, std::int32_t& value, Direction direction, std::uint32_t modelFlags = 0);

// The table behind a table conversion; null for None and ScaledByTen (and for ids out of range).
const ValueMap* FindMap(ConversionId id, std::uint32_t modelFlags = 0);

// Scaled by ten. Toward the device only 0 to INT32_MAX/10 can be sent: anything else fails and
// stays unchanged (the way back divides as an unsigned number and would not return a negative value).
bool ScaleByTen(std::int32_t& value, Direction direction);

}  // namespace ov::convert
