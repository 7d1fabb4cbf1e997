// Camlet's value conversions as the facade applies them to what the camera reported: any conversion id
// (two beyond the last too), any value both ways, a get's record fields with any count. A get converts
// no allowed value past the list's count (at most 64) and leaves the list of a range alone; a module
// value a two-way table lists, gone to the camera's numbering and back, goes to the camera as the same
// value again; the converters of the facade's members answer as their conversion.
#include "devicecontrol/curlew/convert/Conversion.h"
#include "devicecontrol/curlew/convert/ValueConverters.h"
#include "devicecontrol/curlew/convert/ValueFields.h"
#include "fuzz/FuzzInput.h"
#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

using namespace ov::curlew::convert;

void Check(bool ok) {
    if (!ok) std::abort();
}

// The table pairs the module value with a camera value (an unlisted one takes a fallback instead).
bool Lists(const ov::convert::ValueMap& map, std::int32_t moduleValue) {
    return std::any_of(map.pairs.begin(), map.pairs.end(),
                       [&](const ov::convert::ValuePair& p) { return p.module == moduleValue; });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ov::fuzz::FuzzInput in(data, size);
    const auto id = static_cast<ConversionId>(in.U8() % (static_cast<unsigned>(ConversionId::Count) + 2));
    // Small values are what most tables list.
    const auto value = static_cast<std::int32_t>(in.U8() & 1 ? in.U8() : in.U32());

    const std::int32_t toCamera = Convert(id, value, Direction::ToDevice);
    const std::int32_t back = Convert(id, toCamera, Direction::ToModule);
    if (const ov::convert::ValueMap* map = FindMap(id, Direction::ToDevice);
        map && map == FindMap(id, Direction::ToModule) && Lists(*map, value))
        Check(Convert(id, back, Direction::ToDevice) == toCamera);
    Convert(id, value, Direction::ToModule);
    ConversionForCapability(in.U32());

    const auto word = static_cast<std::uint32_t>(value);
    const bool way = in.U8() & 1;
    const auto wayDirection = way ? Direction::ToDevice : Direction::ToModule;
    Check(static_cast<std::int32_t>(ConvertExposureTime(word, way)) == Convert(ConversionId::ExposureTime, value, wayDirection));
    Check(ConvertSensitivity(value, way) == Convert(ConversionId::Sensitivity, value, wayDirection));
    Check(ConvertISOAutoShutterTime(value, way) == Convert(ConversionId::ISOAutoShutterTime, value, wayDirection));
    Check(ConvertHDRMode(word, way) == Convert(ConversionId::HDRMode, value, wayDirection));
    Check(ConvertAFAreaPoint(value, way) == Convert(ConversionId::AFAreaPoint, value, wayDirection));
    Check(ConvertFlashValue(word) == Convert(ConversionId::FlashValue, value, Direction::ToModule));

    // A get's fields as the device layer filled them from the camera's answer.
    DeviceValueFields fields;
    std::memset(&fields, 0, sizeof fields);
    const auto bytes = in.Rest();
    if (!bytes.empty()) std::memcpy(&fields, bytes.data(), std::min(bytes.size(), sizeof fields));
    const DeviceValueFields before = fields;
    const std::size_t count = ListedCount(fields);
    Check(count <= kValueListCapacity);
    ConvertAfterGet(id, fields);
    const std::size_t untouchedFrom = ShapeAfterGet(id) == GetShape::Range ? 0 : count;
    for (std::size_t i = untouchedFrom; i < kValueListCapacity; ++i) Check(fields.values[i] == before.values[i]);
    return 0;
}
