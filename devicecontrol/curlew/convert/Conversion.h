#pragma once
// Every translation between Camlet's module values and its camera's values, named by one id. A facade
// operation or an event-table row holds a ConversionId as plain data; Convert() is the one body behind
// it. No conversion fails: a value without a counterpart takes the table's fallback.
#include "device/property/ValueMap.h"
#include <cstdint>

namespace ov::curlew::convert {

using ov::convert::Direction;

enum class ConversionId : std::uint8_t {
    None,  // values pass unchanged
    // The facade's member converters.
    ExposureTime,        // shutter index <-> exposure time as a fraction of seconds
    Sensitivity,         // sensitivity index <-> ISO speed
    ISOAutoShutterTime,  // slowest shutter time of automatic sensitivity
    HDRMode,
    AFAreaPoint,
    FlashValue,  // camera to module only: the external flash mode
    // The maps written out in the operations.
    WBMode,
    ExposureMode,
    FlashMode,
    ShootingMode,
    AEBracketNum,
    WBBracketNum,
    WBBracketingStep,
    NoiseReductionHighISO,
    ISOAutoHiLimit,
    ActiveTonalift,
    ImageColorSpace,  // the event translation's own map
    Count
};

// Which fields of the record a get converts: value, default, minimum and maximum (Range), or value,
// default and the allowed values (List), whose order ReversedList also turns round.
enum class GetShape : std::uint8_t { Range, List, ReversedList };

// The value converted in `direction`.
std::int32_t Convert(ConversionId id, std::int32_t value, Direction direction);

// The table a direction of a conversion walks; null for None, for a direction the conversion does not
// have (FlashValue toward the camera) and for ids out of range.
const ov::convert::ValueMap* FindMap(ConversionId id, Direction direction);

// The fields a get converts with this conversion (Range for ids out of range).
GetShape ShapeAfterGet(ConversionId id);

}  // namespace ov::curlew::convert
