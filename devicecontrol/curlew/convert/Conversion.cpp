/*
 * Translates single values between the module's numbering and the camera's, driven by one constant
 * table indexed by conversion id. A row gives the value map for each direction and the shape of
 * the record fields a get has to convert. Convert asks FindMap for the map and applies it, while
 * ShapeAfterGet reads the same row for code that converts a whole record.
 */
#include "devicecontrol/curlew/convert/Conversion.h"
#include "devicecontrol/curlew/convert/ValueMapTables.h"
#include "devicecontrol/convert/ConversionRows.h"
#include "devicecontrol/convert/ValueMapTables.h"
#include <cstddef>
#include <iterator>

namespace ov::curlew::convert {
namespace {

// Both pointers usually name one map walked in opposite directions. WBMode needs two: the module's
// 13 and 14 both go out as 8, but 8 comes back as 7.
struct ConversionSpec {
    ConversionId id;  // checked against the position below
    const ov::convert::ValueMap* toCamera;
    const ov::convert::ValueMap* toModule;
    // Rows that leave the shape out are Range, so their minimum and maximum are converted as
    // values too.
    GetShape shape = GetShape::Range;
};

using enum ConversionId;

// Where CamletB's table is the same, it is the one table: the external flash mode and the colour space.
constexpr ConversionSpec kSpecs[] = {
    {None, nullptr, nullptr},
    {ExposureTime, &tables::kExposureTime, &tables::kExposureTime, GetShape::ReversedList},
    {Sensitivity, &tables::kSensitivity, &tables::kSensitivity, GetShape::List},
    {ISOAutoShutterTime, &tables::kISOAutoShutterTime, &tables::kISOAutoShutterTime},
    {HDRMode, &tables::kHDRMode, &tables::kHDRMode},
    {AFAreaPoint, &tables::kAFAreaPoint, &tables::kAFAreaPoint},
    {FlashValue, nullptr, &ov::convert::tables::kExternalFlashMode},
    {WBMode, &tables::kWBModeToCamera, &tables::kWBModeToModule},
    {ExposureMode, &tables::kExposureMode, &tables::kExposureMode},
    {FlashMode, &tables::kFlashMode, &tables::kFlashMode},
    {ShootingMode, &tables::kShootingMode, &tables::kShootingMode},
    {AEBracketNum, &tables::kAEBracketNum, &tables::kAEBracketNum},
    {WBBracketNum, &tables::kWBBracketNum, &tables::kWBBracketNum},
    {WBBracketingStep, &tables::kWBBracketingStep, &tables::kWBBracketingStep},
    {NoiseReductionHighISO, &tables::kNoiseReductionHighISO, &tables::kNoiseReductionHighISO},
    {ISOAutoHiLimit, &tables::kISOAutoHiLimit, &tables::kISOAutoHiLimit},
    {ActiveTonalift, &tables::kActiveTonalift, &tables::kActiveTonalift},
    {ImageColorSpace, &ov::convert::tables::kImageColorSpace, &ov::convert::tables::kImageColorSpace},
};

// An id added before Count without its row, or a row out of place, stops the build here.
static_assert(ov::convert::RowsInIdOrder(kSpecs, static_cast<std::size_t>(Count)), "one spec per conversion id, in id order");

}  // namespace

const ov::convert::ValueMap* FindMap(ConversionId id, Direction direction) {
    const ConversionSpec* spec = ov::convert::RowOf(kSpecs, id);
    if (spec == nullptr) return nullptr;
    return direction == Direction::ToDevice ? spec->toCamera : spec->toModule;
}

GetShape ShapeAfterGet(ConversionId id) {
    const ConversionSpec* spec = ov::convert::RowOf(kSpecs, id);
    return spec != nullptr ? spec->shape : GetShape::Range;
}

// With no map the value comes back as it went in. For HDRMode, 1 toward the camera gives 2, and 2
// toward the module gives 1.
std::int32_t Convert(ConversionId id, std::int32_t value, Direction direction) {
    if (const ov::convert::ValueMap* map = FindMap(id, direction)) ov::convert::ApplyMap(*map, value, direction);
    return value;
}

}  // namespace ov::curlew::convert
