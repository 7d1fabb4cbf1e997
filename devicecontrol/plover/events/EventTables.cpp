// clang-format off
// (data tables: one row per line)
#include "devicecontrol/plover/events/EventTables.h"
#include "devicecontrol/convert/ConversionRows.h"

#include <algorithm>
#include <iterator>

namespace ov::events {
namespace {

using enum EventAction;
using convert::ConversionId;

// Constant tables that steer the handling of camera events, with small lookups over them. An
// event's kind selects a row, and the row's action decides between a relay to the host and a
// handler of the control. For a changed property the handler first asks PushConversion how to
// translate the value, pushes it, and then asks IsQuietCapability whether to stay silent. The last
// column is the value for recording events: 157 sets the capability to 1, while 158 and 159 set it
// to 0. The order of the rows is checked while compiling.
constexpr EventRow kEventRows[] = {
    {{96, ObjectAdded, 0, RelayData::First, 0}},
    {{98, PropertyChanged, 0, RelayData::First, 0}},
    {{110, CapabilityChanged, 0, RelayData::First, 0}},
    {{128, Relay, 264, RelayData::First, 0}},
    {{129, VideoObjectAdded, kModuleEventVideoObjectAdded, RelayData::First, 0}},
    {{130, Relay, 266, RelayData::TwoParams, 0}},
    {{138, Relay, 270, RelayData::OneParam, 0}},
    {{139, Relay, 271, RelayData::OneParam, 0}},
    {{140, Relay, 272, RelayData::TwoParams, 0}},
    {{141, Relay, 273, RelayData::TwoParams, 0}},
    {{148, Relay, 277, RelayData::First, 0}},
    {{153, Relay, 279, RelayData::First, 0}},
    {{154, Relay, 281, RelayData::TwoParams, 0}},
    {{156, Relay, 282, RelayData::First, 0}},
    {{157, MovieRecInCard, 0, RelayData::First, 1}},   // recording to the card started
    {{158, MovieRecInCard, 0, RelayData::First, 0}},   // ... interrupted
    {{159, MovieRecInCard, 0, RelayData::First, 0}},   // ... complete
    {{163, Relay, 283, RelayData::First, 0}},
};

using ConversionRow = convert::CapabilityConversion<ConversionId>;

// Device value -> module value of the pushed capabilities that number their values apart.
constexpr ConversionRow kConversionRows[] = {
    {0x0035, ConversionId::FlashMode},
    {0x8111, ConversionId::ExposureMode},
    {0x8120, ConversionId::FocusMode},
    {0x818D, ConversionId::ShootingMode},
    {0x81C4, ConversionId::ISOAutoShutterTime},
    {0x81D8, ConversionId::NoiseReductionHighISO},
    {0x81DB, ConversionId::ImageColorSpace},
    {0x8232, ConversionId::ActiveTonalift},
    {0x824B, ConversionId::CompressRAW},
    {0x8254, ConversionId::AFAreaPoint},
    {0x826C, ConversionId::VignetteControl},
    {0x8272, ConversionId::MovieScreenSize},
    {0x8316, ConversionId::WBAutoType},
    {0x8347, ConversionId::ExposureDelay},
    {0x8462, ConversionId::WBAutoType},
};

// These capabilities announce their own changes, or none.
constexpr std::uint32_t kQuietCapabilities[] = {
    0x0035, 0x8100, 0x810B, 0x8110, 0x8111, 0x8112, 0x8113, 0x8114, 0x8117, 0x8121, 0x8126,
    0x8127, 0x812A, 0x812B, 0x8157, 0x8192, 0x8193, 0x81A5, 0x81AF, 0x81B0, 0x81B1, 0x81B2,
    0x81BB, 0x81BE, 0x823E, 0x8256, 0x826B, 0x8285, 0x8288, 0x8307, 0x8308, 0x8310, 0x8331,
    0x8336, 0x8337, 0x8338, 0x8420, 0x8452, 0x8453, 0x8460, 0x8481, 0x8482, 0x84C2, 0x84C3,
    0x84C8, 0x84D6, 0x84DB, 0x84F2, 0x84F6, 0x84FA, 0x8505, 0x8507, 0x8508, 0x8509, 0x850A,
    0x850B, 0x850D, 0x8513, 0x8514, 0x8518, 0x851E, 0x8522, 0x8533, 0x8534,
};

// Compares each key with the one before it, so a table with no row or a single one passes.
template <class T, class Key>
constexpr bool StrictlyAscending(const T& rows, Key key) {
    for (std::size_t i = 1; i < std::size(rows); ++i) {
        // Written with less-than alone, so equal neighbours fail too: 0x8111 followed by 0x8111 is
        // rejected, which rules out duplicate keys as well as wrong order.
        if (!(key(rows[i - 1]) < key(rows[i]))) return false;
    }
    return true;
}
static_assert(EventRowsAscend<EventRow>(kEventRows));
static_assert(StrictlyAscending(kConversionRows, [](const ConversionRow& r) { return r.capability; }));
// IsQuietCapability searches this list by halving, so an entry out of order could be missed and
// its change announced to the host after all.
static_assert(StrictlyAscending(kQuietCapabilities, [](std::uint32_t c) { return c; }));
// Adding or removing a quiet capability means changing this number as well, so an entry lost or
// doubled in an edit stops the build.
static_assert(std::size(kQuietCapabilities) == 64);
// As the rows ascend, testing the first and the last covers all of them: 96 and 163 lie exactly on
// the limits. DispatchErrorEvent drops kinds outside this range before it looks for a row.
static_assert(kEventRows[0].kind >= kFirstDeviceEvent && std::end(kEventRows)[-1].kind <= kLastDeviceEvent);

}  // namespace

std::span<const EventRow> EventRows() { return kEventRows; }

// The explicit template argument picks the shared lookup template, so this function does not call
// itself. A kind in range but without a row, such as 97, gives null.
const EventRow* FindEventRow(std::int32_t kind) { return events::FindEventRow<EventRow>(kEventRows, kind); }

// Two capabilities may share a conversion, as 0x8316 and 0x8462 do. For None the caller skips the
// conversion and pushes the device's value as it came.
convert::ConversionId PushConversion(std::uint32_t capability) {
    return convert::ConversionOfCapability(kConversionRows, capability);
}

// Being quiet does not affect the conversion: 0x8111 is in both tables, so its value is converted
// and pushed, but no value-changed event follows. 0x8120 is only converted, so it is not silenced
// here.
bool IsQuietCapability(std::uint32_t capability) {
    return std::binary_search(std::begin(kQuietCapabilities), std::end(kQuietCapabilities), capability);
}

}  // namespace ov::events
