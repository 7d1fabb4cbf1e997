// Conversions as the set operations use them: toward the camera before the write, back afterwards.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "devicecontrol/convert/Conversion.h"
#include "devicecontrol/convert/ValueConverters.h"

using namespace ov::convert;
using enum ConversionId;

namespace {

struct RoundTrip {
    ConversionId id;
    std::int32_t module;
    bool sendable;        // the way toward the camera succeeds
    std::int32_t device;  // what the camera receives, or what the value holds after a refusal
    std::int32_t back;    // the module value after converting back
};

// Each row a write as a caller makes it; unsendable rows check that nothing but the stated value changes.
const RoundTrip kRoundTrips[] = {
    {WBMode, 9, true, 8, 7},  // every preset goes out as 8 and comes back as 7
    {WBMode, 7, true, 8, 7},
    {WBMode, 12, true, 8, 7},
    {WBMode, 13, true, 7, 13},
    {WBMode, 5, true, 6, 5},
    {WBMode, 15, false, 15, 0},
    {MovieWBMode, 10, true, 8, 7},
    {MovieWBMode, 15, true, 10, 15},
    {MovieWBMode, 4, false, 4, 10},  // movie white balance has no mode 4
    {ExposureMode, 15, true, 5, 15},
    {ExposureMode, 4, false, 4, 5},
    {ExposureDelay, 3, true, 0, 3},
    {ExposureDelay, 0, true, 1, 0},
    {ExposureDelay, 6, false, 6, 3},
    {ISOAutoShutterTime, 18, true, 20, 18},
    {ISOAutoShutterTime, 32, true, 52, 32},
    {ISOAutoShutterTime, 53, false, 53, 32},
    {MovieScreenSize, 18, true, 3, 18},
    {MovieScreenSize, 20, false, 20, 3},
    {ExposureTime, 56, true, 6, 55},  // 55 and 56 share a time
    {ExposureTime, 65, true, 1, 63},
    {ExposureTime, 555, true, -1, 555},
    {ExposureTime, 777, true, -3, 777},
    {ExposureTime, 666, true, 0, 0},  // no exposure time behind it
    {ExposureTime, 66, true, 0, 0},
    {FlashMode, 262, true, 5, 262},
    {FlashMode, 11, false, 11, 6},
    {VignetteControl, 0, true, 3, 0},
    {VignetteControl, 4, false, 4, 1},
    {WBAutoType, 3, true, 0, 3},
    {WBAutoType, 0, false, 0, 3},
    {CompressRAW, 0, true, 2, 0},
    {CompressRAW, 3, false, 3, 2},
    {MovieLogSetting, 3, true, 2, 3},
    {MovieLogSetting, 1, false, 1, 2},
    {NoiseReductionHighISO, 1, true, 2, 1},
    {NoiseReductionHighISO, 3, true, 1, 3},
    {NoiseReductionHighISO, 4, false, 4, 1},
    {ShootingMode, 11, true, 4, 11},
    {ShootingMode, 7, false, 7, 7},  // unlisted camera values stay as they are
    {KLXBracketingType, 5, true, 4, 5},
    {KLXBracketingType, 4, false, 4, 5},
    {AEBracketingStep, 8, true, 5, 8},
    {AEBracketingStep, 5, true, 0, 0},  // unlisted steps go out as 0 without complaint
    {AFAreaPoint, 6, true, 1, 6},
    {AFAreaPoint, 7, false, 0, 5},  // a refused area point is cleared
    {ActiveTonalift, 4, true, 0, 6},
    {ActiveTonalift, 0, true, 4, 0},
    {ActiveTonalift, 6, true, 0, 6},
    {ImageColorSpace, 1, true, 1, 1},
    {ImageColorSpace, 2, true, 0, 0},
    {ShutterSpeedSpecials, 666, true, -2, 666},
    {ShutterSpeedSpecials, 555, true, -1, 555},
    {ShutterSpeedSpecials, 400, true, 400, 400},
    {ScaledByTen, 28, true, 280, 28},
    {ScaledByTen, 0, true, 0, 0},
    {None, 12345, true, 12345, 12345},
};

TEST(Conversion, WriteAndReadBackAsTheSetOperationsDo) {
    for (const RoundTrip& row : kRoundTrips) {
        SCOPED_TRACE(testing::Message() << "id " << static_cast<int>(row.id) << " module " << row.module);
        std::int32_t value = row.module;
        EXPECT_EQ(Convert(row.id, value, Direction::ToDevice), row.sendable);
        EXPECT_EQ(value, row.device);
        Convert(row.id, value, Direction::ToModule);
        EXPECT_EQ(value, row.back);
    }
}

TEST(Conversion, ScaledByTenRefusesWhatCannotComeBack) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    struct Row {
        std::int32_t in;
        bool ok;
        std::int32_t out;
    };
    const Row rows[] = {
        {kMax / 10, true, kMax / 10 * 10},
        {kMax / 10 + 1, false, kMax / 10 + 1},  // would overflow
        {kMax, false, kMax},
        {-1, false, -1},  // would come back as a huge positive number
        {std::numeric_limits<std::int32_t>::min(), false, std::numeric_limits<std::int32_t>::min()},
    };
    for (const Row& row : rows) {
        std::int32_t value = row.in;
        EXPECT_EQ(ScaleByTen(value, Direction::ToDevice), row.ok) << row.in;
        EXPECT_EQ(value, row.out);
    }
    // Toward the module the camera's number is unsigned and the remainder is dropped.
    std::int32_t value = 289;
    EXPECT_TRUE(ScaleByTen(value, Direction::ToModule));
    EXPECT_EQ(value, 28);
    value = -10;
    EXPECT_TRUE(ScaleByTen(value, Direction::ToModule));
    EXPECT_EQ(value, 429496728);
}

TEST(Conversion, UnknownIdIsRefused) {
    std::int32_t value = 5;
    EXPECT_FALSE(Convert(Count, value, Direction::ToModule));
    EXPECT_FALSE(Convert(static_cast<ConversionId>(200), value, Direction::ToDevice));
    EXPECT_EQ(value, 5);
    EXPECT_EQ(FindMap(Count), nullptr);
    EXPECT_EQ(FindMap(None), nullptr);
    EXPECT_EQ(FindMap(ScaledByTen), nullptr);
}

// Every table conversion must bring a value back to itself wherever its table is one-to-one.
TEST(Conversion, TablesRoundTripWhereOneToOne) {
    for (int raw = 0; raw < static_cast<int>(Count); ++raw) {
        const auto id = static_cast<ConversionId>(raw);
        for (std::uint32_t flags : {0u, kModelFlagAltSensitivity}) {
            const ValueMap* map = FindMap(id, flags);
            if (map == nullptr) continue;
            for (const ValuePair& pair : map->pairs) {
                int moduleUses = 0, deviceUses = 0;
                for (const ValuePair& other : map->pairs) {
                    moduleUses += other.module == pair.module;
                    deviceUses += other.device == pair.device;
                }
                EXPECT_EQ(moduleUses, 1) << "id " << raw << ": module value " << pair.module << " listed twice";
                if (deviceUses != 1) continue;
                std::int32_t value = pair.module;
                EXPECT_TRUE(Convert(id, value, Direction::ToDevice, flags));
                EXPECT_TRUE(Convert(id, value, Direction::ToModule, flags));
                EXPECT_EQ(value, pair.module) << "id " << raw;
            }
        }
    }
}

TEST(NamedConverters, ForwardWithTheirOwnForms) {
    std::int32_t value = 9;
    EXPECT_TRUE(ConvertWBMode(&value, true));
    EXPECT_EQ(value, 8);
    EXPECT_TRUE(ConvertWBMode(&value, false));
    EXPECT_EQ(value, 7);

    value = 4;
    EXPECT_FALSE(ConvertExposureMode(&value, true));
    EXPECT_EQ(value, 4);
    value = 9;
    EXPECT_FALSE(ConvertExposureMode(&value, false));
    EXPECT_EQ(value, 0);

    value = 0;
    EXPECT_TRUE(ConvertExposureDelay(&value, false));
    EXPECT_EQ(value, 3);
    value = 13;
    EXPECT_TRUE(ConvertMovieWBMode(&value, true));
    EXPECT_EQ(value, 7);
    value = 19;
    EXPECT_TRUE(ConvertMovieScreenSize(&value, true));
    EXPECT_EQ(value, 4);
    value = 20;
    EXPECT_TRUE(ConvertISOAutoShutterTime(&value, false));
    EXPECT_EQ(value, 18);

    EXPECT_EQ(ConvertExposureTime(56, true), 6);
    EXPECT_EQ(ConvertExposureTime(6, false), 55);
    EXPECT_EQ(ConvertExposureTime(-2, false), 0);
    EXPECT_EQ(ConvertExposureTime(-3, false), 777);

    value = 7;
    EXPECT_TRUE(ConvertExternalFlashMode(&value));
    EXPECT_EQ(value, 7);
    value = -1;
    EXPECT_FALSE(ConvertExternalFlashMode(&value));
    EXPECT_EQ(value, 8);

    value = 1;
    EXPECT_TRUE(ConvertSensitivity(&value, true, 0));
    EXPECT_EQ(value, 50);
    value = 1;
    EXPECT_TRUE(ConvertSensitivity(&value, true, kModelFlagAltSensitivity | 0x1));
    EXPECT_EQ(value, 32);
}

TEST(NamedConverters, NullValueIsRefused) {
    EXPECT_FALSE(ConvertWBMode(nullptr, true));
    EXPECT_FALSE(ConvertSensitivity(nullptr, false, 0));
    EXPECT_FALSE(ConvertExternalFlashMode(nullptr));
}

}  // namespace
