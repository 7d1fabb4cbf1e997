// Where the facade applies the conversions: the fields of a get, the value around a set, and the values
// reported with an event.
#include "devicecontrol/curlew/convert/ValueFields.h"
#include "contracts/CapabilityIds.h"
#include <gtest/gtest.h>
#include <cstring>
#include <vector>

using namespace ov;
using namespace ov::curlew::convert;

namespace {

// Checks which fields of a record are converted after a get, what a set sends and returns, and
// which map a reported capability selects. Fields builds a zeroed record with the camera's values,
// ConvertAfterGet rewrites it in place, and Listed reads back the entries that count. The fourth
// field has two meanings: for list properties it is the number of entries and stays as it is, for
// value properties it is a maximum and is converted. The set and event tests need no record and
// call Convert directly.
DeviceValueFields Fields(std::int32_t current, std::int32_t def, std::int32_t minimum, std::int32_t maximumOrCount,
                         const std::vector<std::int32_t>& values = {}) {
    DeviceValueFields f;
    // Entries the caller does not supply are then 0 instead of leftover memory, which keeps checks
    // beyond the list predictable.
    std::memset(&f, 0, sizeof f);
    f.current = current;
    f.defaultValue = def;
    f.minimum = minimum;
    f.maximumOrCount = maximumOrCount;
    for (std::size_t i = 0; i < values.size(); ++i) f.values[i] = values[i];
    return f;
}

// The length comes from ListedCount and not from the raw field, so an oversized or negative count
// cannot carry the copy outside the array.
std::vector<std::int32_t> Listed(const DeviceValueFields& f) { return {f.values, f.values + ListedCount(f)}; }

// The same packing as the camera's exposure time, but signed, because the record's fields are
// signed 32-bit values.
constexpr std::int32_t Seconds(std::uint32_t n, std::uint32_t d) { return static_cast<std::int32_t>((n << 16) | d); }

}  // namespace

TEST(CamletValueFields, ShutterListArrivesConvertedAndReversed) {
    DeviceValueFields f =
        Fields(Seconds(1, 2), Seconds(1, 60), 0, 3, {Seconds(30, 1), Seconds(1, 2), Seconds(1, 4000)});
    ConvertAfterGet(ConversionId::ExposureTime, f);
    EXPECT_EQ(f.current, 21);
    EXPECT_EQ(f.defaultValue, 37);
    EXPECT_EQ(f.maximumOrCount, 3);
    // The entries convert to 1, 21 and 61 in place, and the list is then turned round. Current and
    // default are single values and only convert: 1/2 to 21 and 1/60 to 37.
    EXPECT_EQ(Listed(f), (std::vector<std::int32_t>{61, 21, 1}));
}

TEST(CamletValueFields, SensitivityListKeepsItsOrderAndCount) {
    DeviceValueFields f = Fields(400, 1, 0, 4, {100, 200, 400, 102400});
    f.values[4] = 800;  // beyond the count: untouched
    ConvertAfterGet(ConversionId::Sensitivity, f);
    EXPECT_EQ(f.current, 6);
    EXPECT_EQ(f.defaultValue, 31);
    // ISO 102400 has no index and becomes 0, but its entry stays in the list; dropping it would
    // make the count of 4 wrong.
    EXPECT_EQ(Listed(f), (std::vector<std::int32_t>{31, 2, 6, 0}));
    // Had the conversion run past the count, this 800 would have become 10.
    EXPECT_EQ(f.values[4], 800);
}

TEST(CamletValueFields, AListCountBeyondTheRecordTouchesOnlyItsEntries) {
    DeviceValueFields f = Fields(0, 0, 0, 1000);
    for (auto& v : f.values) v = 100;
    ConvertAfterGet(ConversionId::Sensitivity, f);
    // A count of 1000 is cut to the 64 entries the record holds, and the last of them is still
    // converted. A negative count lists nothing.
    EXPECT_EQ(ListedCount(f), 64u);
    EXPECT_EQ(f.values[63], 31);
    EXPECT_EQ(ListedCount(Fields(0, 0, 0, -5)), 0u);
}

TEST(CamletValueFields, ValuePropertiesConvertAllFourFields) {
    DeviceValueFields f = Fields(2, 0, 0, 5, {1});
    ConvertAfterGet(ConversionId::HDRMode, f);
    EXPECT_EQ(f.current, 1);
    EXPECT_EQ(f.defaultValue, 0);
    EXPECT_EQ(f.minimum, 0);
    // The maximum is converted like any other value: camera 5 is module 4.
    EXPECT_EQ(f.maximumOrCount, 4);
    // Converted as an HDR mode, this 1 would have become 5.
    EXPECT_EQ(f.values[0], 1);  // the get/set flag stays

    f = Fields(3, 0, 0, 9);
    ConvertAfterGet(ConversionId::FlashValue, f);
    EXPECT_EQ(f.current, 3);
    EXPECT_EQ(f.maximumOrCount, 8);
}

// A set converts the module's value toward the camera and the camera's value back again.
TEST(CamletValueFields, ASetSendsTheCameraValueAndComesBackInTheModulesNumbering) {
    // Here module is the value the caller sets, sent is what goes to the camera, and after is what
    // the caller finds in its own numbering.
    struct Case {
        ConversionId id;
        std::int32_t module;
        std::int32_t sent;
        std::int32_t after;
    };
    const Case cases[] = {
        {ConversionId::WBMode, 13, 8, 7},  // the preset comes back as the module's 7
        {ConversionId::WBMode, 7, 0, 0},
        {ConversionId::ISOAutoHiLimit, 8, 6, 8},
        {ConversionId::ISOAutoShutterTime, 21, 29, 32},
        {ConversionId::AEBracketNum, 3, 0, 0},
        {ConversionId::WBBracketNum, 4, 2, 4},
        {ConversionId::ExposureTime, 555, -1, 555},
        {ConversionId::HDRMode, 6, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.id));
        // The second conversion starts from the value sent, so a setting the camera cannot express
        // shows up as changed: 21 goes out as 29 and returns as 32.
        const std::int32_t sent = Convert(c.id, c.module, Direction::ToDevice);
        EXPECT_EQ(sent, c.sent);
        EXPECT_EQ(Convert(c.id, sent, Direction::ToModule), c.after);
    }
}

TEST(CamletValueFields, ReportedValuesConvertByCapability) {
    struct Case {
        std::uint32_t capability;
        std::int32_t camera;
        std::int32_t module;
    };
    // The capability alone selects the map. A bracketing type of 2 becomes 0 by the AE map, where
    // the WB map would give 4. White balance 8 stays 8 although its own map gives 7, and aperture
    // passes through unchanged.
    const Case cases[] = {
        {kOvCapId_FlashMode, 5, 262},
        {kOvCapId_ExposureMode, 4, 5},
        {kOvCapId_ShutterSpeed, Seconds(1, 4000), 61},
        {kOvCapId_Sensitivity, 1, 31},
        {kOvCapId_ShootingMode, 0x8016, 8},
        {kOvCapId_BracketingType, 4, 4},  // both bracket counts arrive here and take the AE map
        {kOvCapId_BracketingType, 2, 0},
        {kOvCapId_WBBracketingStep, 3, 0},
        {kOvCapId_ExternalNewTypeFlashMode, 9, 8},
        {kOvCapId_ISOAutoShutterTime, 29, 32},
        {kOvCapId_NoiseReductionHighISO, 1, 3},
        {kOvCapId_ImageColorSpace, 2, 0},
        {kOvCapId_ISOAutoHiLimit, 6, 8},
        {kOvCapId_Active_Tonalift, 4, 0},
        {kOvCapId_AFAreaPoint, 0, 2},
        {kOvCapId_HDRMode, 1, 5},
        {kOvCapId_WBMode, 8, 8},  // not converted with an event
        {kOvCapId_Aperture, 56, 56},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Convert(ConversionForCapability(c.capability), c.camera, Direction::ToModule), c.module)
            << std::hex << c.capability;
}
