/*
 * Looks up a conversion id's row in kSpecs and does what the row's kind says: nothing, scaling by
 * ten or a table lookup. Convert takes its table from FindMap, so both pick by the same model
 * flags. No state is kept between calls; the value is rewritten in place.
 */
#include "devicecontrol/convert/Conversion.h"

#include <cstddef>
#include <limits>

#include "devicecontrol/convert/ConversionRows.h"
#include "devicecontrol/convert/ValueMapTables.h"

namespace ov::convert {
namespace {

// Convert takes a kind its switch does not name for a table, so a new kind without a map needs its
// own case there.
enum class Kind : std::uint8_t { Identity, Table, FlaggedTable, Scale };

struct ConversionSpec {
    ConversionId id;  // checked against the position below
    Kind kind;
    const ValueMap* map;         // Table; FlaggedTable while the model flag is clear
    const ValueMap* flaggedMap;  // FlaggedTable while the model flag is set
    std::uint32_t flagMask;
};

using namespace tables;
using enum ConversionId;

constexpr ConversionSpec kSpecs[] = {
    {None, Kind::Identity, nullptr, nullptr, 0},
    {WBMode, Kind::Table, &kWBMode, nullptr, 0},
    {MovieWBMode, Kind::Table, &kMovieWBMode, nullptr, 0},
    {ExposureMode, Kind::Table, &kExposureMode, nullptr, 0},
    {ExposureDelay, Kind::Table, &kExposureDelay, nullptr, 0},
    {ExposureTime, Kind::Table, &kExposureTime, nullptr, 0},
    {ExternalFlashMode, Kind::Table, &kExternalFlashMode, nullptr, 0},
    {ISOAutoShutterTime, Kind::Table, &kISOAutoShutterTime, nullptr, 0},
    {MovieScreenSize, Kind::Table, &kMovieScreenSize, nullptr, 0},
    {Sensitivity, Kind::FlaggedTable, &kSensitivity, &kSensitivityAlt, kModelFlagAltSensitivity},
    {FlashMode, Kind::Table, &kFlashMode, nullptr, 0},
    {VignetteControl, Kind::Table, &kVignetteControl, nullptr, 0},
    {WBAutoType, Kind::Table, &kWBAutoType, nullptr, 0},
    {CompressRAW, Kind::Table, &kCompressRAW, nullptr, 0},
    {MovieLogSetting, Kind::Table, &kMovieLogSetting, nullptr, 0},
    {NoiseReductionHighISO, Kind::Table, &kNoiseReductionHighISO, nullptr, 0},
    {ShootingMode, Kind::Table, &kShootingMode, nullptr, 0},
    {KLXBracketingType, Kind::Table, &kKLXBracketingType, nullptr, 0},
    {AEBracketingStep, Kind::Table, &kAEBracketingStep, nullptr, 0},
    {AFAreaPoint, Kind::Table, &kAFAreaPoint, nullptr, 0},
    {ActiveTonalift, Kind::Table, &kActiveTonalift, nullptr, 0},
    {ImageColorSpace, Kind::Table, &kImageColorSpace, nullptr, 0},
    {FocusMode, Kind::Table, &kFocusMode, nullptr, 0},
    {ExternalFlashSort, Kind::Table, &kExternalFlashSort, nullptr, 0},
    {ShutterSpeedSpecials, Kind::Table, &kShutterSpeedSpecials, nullptr, 0},
    {ScaledByTen, Kind::Scale, nullptr, nullptr, 0},
};

// RowOf indexes by the id's number and compares nothing, so a row out of place would convert with
// another property's table.
static_assert(RowsInIdOrder(kSpecs, static_cast<std::size_t>(Count)), "one spec per conversion id, in id order");

const ConversionSpec* SpecOf(ConversionId id) { return RowOf(kSpecs, id); }

}  // namespace

bool ScaleByTen(std::int32_t& value, Direction direction) {
    if (direction == Direction::ToDevice) {
        // The largest value accepted is 214748364, sent as 2147483640; 214748365 would overflow
        // the multiplication.
        if (value < 0 || value > std::numeric_limits<std::int32_t>::max() / 10) return false;
        value *= 10;
    } else {
        // The remainder is dropped: 1255 becomes 125. A negative is divided as its unsigned
        // pattern, so -10 becomes 429496728.
        value = static_cast<std::int32_t>(static_cast<std::uint32_t>(value) / 10u);
    }
    return true;
}

const ValueMap* FindMap(ConversionId id, std::uint32_t modelFlags) {
    const ConversionSpec* spec = SpecOf(id);
    if (spec == nullptr) return nullptr;
    switch (spec->kind) {
    case Kind::Table:
        return spec->map;
    case Kind::FlaggedTable:
        // With the mask 0x2, model flags 0x3 pick the flagged table and 0x1 the plain one.
        return (modelFlags & spec->flagMask) ? spec->flaggedMap : spec->map;
    default:
        return nullptr;
    }
}

bool Convert(ConversionId id, std::int32_t& value, Direction direction, std::uint32_t modelFlags) {
    const ConversionSpec* spec = SpecOf(id);
    // An id out of range, Count included, fails and leaves the value alone.
    if (spec == nullptr) return false;
    switch (spec->kind) {
    case Kind::Identity:
        return true;
    case Kind::Scale:
        return ScaleByTen(value, direction);
    default:
        // The pointer needs no null check: only table kinds get here, and their rows fill each map
        // that FindMap can return for them.
        return ApplyMap(*FindMap(id, modelFlags), value, direction);
    }
}

}  // namespace ov::convert
