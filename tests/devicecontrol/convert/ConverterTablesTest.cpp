// clang-format off
// (data tables: one row per line)
// Each table in both directions, with the values that no table lists.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>

#include "devicecontrol/convert/Conversion.h"

using namespace ov::convert;
using enum ConversionId;

namespace {

// Short names keep each row of the table on one line. D converts a module value into the number
// the camera receives, and M converts a camera number back.
constexpr Direction D = Direction::ToDevice;
constexpr Direction M = Direction::ToModule;
// Selects the second sensitivity table. Only the Sensitivity rows pass it; the same index means
// another speed there, so index 1 goes out as 50 without the flag and as 32 with it.
constexpr std::uint32_t kAlt = kModelFlagAltSensitivity;

// One Convert call and what it must leave behind. Rows fill the fields by position, so a new field
// belongs at the end with a default, as flags has, or the existing rows would shift or stop
// compiling.
struct Row {
    ConversionId id;
    Direction direction;
    std::int32_t in;
    // The value after the call, checked on refusal too. Toward the camera a refused value stays as
    // it was (WBMode 15 stays 15), except an AF area point, which becomes 0. Toward the module a
    // refusal mostly leaves a fallback: WBMode 10 becomes 0, MovieWBMode 4 becomes 10.
    std::int32_t out;
    // The return value of Convert. True does not prove that a table lists the input: ExposureTime
    // 66 goes out as 0 and still reports success.
    bool ok;
    std::uint32_t flags = 0;
};

// Each row stands alone and starts from its own input, so a D row and an M row of one conversion
// need not be inverses. WBMode 7 and 11 both go out as 8, and 8 comes back as 7; ActiveTonalift 4
// goes out as 0, but 0 comes back as 6. When a mapping changes, check its rows in both directions.
const Row kRows[] = {
    // White balance: presets 7 to 12 are one camera mode.
    {WBMode, D, 4, 4, true}, {WBMode, D, 5, 6, true}, {WBMode, D, 6, 5, true}, {WBMode, D, 7, 8, true},
    {WBMode, D, 11, 8, true}, {WBMode, D, 14, 9, true}, {WBMode, D, 15, 15, false}, {WBMode, D, -1, -1, false},
    {WBMode, M, 4, 4, true}, {WBMode, M, 7, 13, true}, {WBMode, M, 8, 7, true}, {WBMode, M, 9, 14, true},
    {WBMode, M, 10, 0, false},
    {MovieWBMode, D, 3, 3, true}, {MovieWBMode, D, 4, 4, false}, {MovieWBMode, D, 12, 8, true},
    {MovieWBMode, D, 14, 9, true}, {MovieWBMode, D, 15, 10, true}, {MovieWBMode, D, 16, 16, false},
    {MovieWBMode, M, 5, 6, true}, {MovieWBMode, M, 8, 7, true}, {MovieWBMode, M, 10, 15, true},
    {MovieWBMode, M, 4, 10, false}, {MovieWBMode, M, 11, 10, false},
    // Exposure mode.
    {ExposureMode, D, 1, 2, true}, {ExposureMode, D, 2, 1, true}, {ExposureMode, D, 5, 4, true},
    {ExposureMode, D, 16, 6, true}, {ExposureMode, D, 18, 7, true}, {ExposureMode, D, 4, 4, false},
    {ExposureMode, D, 17, 17, false},
    {ExposureMode, M, 0, 0, true}, {ExposureMode, M, 4, 5, true}, {ExposureMode, M, 7, 18, true},
    {ExposureMode, M, 9, 0, false}, {ExposureMode, M, 8, 0, false},
    // Exposure delay.
    {ExposureDelay, D, 0, 1, true}, {ExposureDelay, D, 2, 3, true}, {ExposureDelay, D, 3, 0, true},
    {ExposureDelay, D, 5, 5, true}, {ExposureDelay, D, 6, 6, false}, {ExposureDelay, D, -1, -1, false},
    {ExposureDelay, M, 0, 3, true}, {ExposureDelay, M, 1, 0, true}, {ExposureDelay, M, 4, 4, true},
    {ExposureDelay, M, 6, 3, false},
    // Exposure time in 1/10000 s; never a failure.
    {ExposureTime, D, 1, 300000, true}, {ExposureTime, D, 18, 7692, true}, {ExposureTime, D, 40, 100, true},
    {ExposureTime, D, 55, 6, true}, {ExposureTime, D, 56, 6, true}, {ExposureTime, D, 60, 3, true},
    {ExposureTime, D, 62, 2, true}, {ExposureTime, D, 64, 1, true}, {ExposureTime, D, 0, 0, true},
    {ExposureTime, D, 66, 0, true}, {ExposureTime, D, 555, -1, true}, {ExposureTime, D, 666, 0, true},
    {ExposureTime, D, 777, -3, true},
    {ExposureTime, M, 300000, 1, true}, {ExposureTime, M, 100, 40, true}, {ExposureTime, M, 6, 55, true},
    {ExposureTime, M, 3, 59, true}, {ExposureTime, M, 2, 61, true}, {ExposureTime, M, 1, 63, true},
    {ExposureTime, M, -1, 555, true}, {ExposureTime, M, -2, 0, true}, {ExposureTime, M, -3, 777, true},
    {ExposureTime, M, 7, 0, true}, {ExposureTime, M, 0, 0, true},
    // External flash mode, camera to module.
    {ExternalFlashMode, M, 0, 0, true}, {ExternalFlashMode, M, 7, 7, true}, {ExternalFlashMode, M, 8, 8, false},
    {ExternalFlashMode, M, 100, 8, false},
    // ISO-auto shutter time.
    {ISOAutoShutterTime, D, 0, 15, true}, {ISOAutoShutterTime, D, 13, 12, true}, {ISOAutoShutterTime, D, 20, 0, true},
    {ISOAutoShutterTime, D, 32, 52, true}, {ISOAutoShutterTime, D, 52, 50, true},
    {ISOAutoShutterTime, D, 53, 53, false}, {ISOAutoShutterTime, D, -1, -1, false},
    {ISOAutoShutterTime, M, 15, 0, true}, {ISOAutoShutterTime, M, 20, 18, true}, {ISOAutoShutterTime, M, 0, 20, true},
    {ISOAutoShutterTime, M, 52, 32, true}, {ISOAutoShutterTime, M, 53, 32, false},
    // Movie screen size.
    {MovieScreenSize, D, 2, 2, true}, {MovieScreenSize, D, 3, 5, true}, {MovieScreenSize, D, 7, 9, true},
    {MovieScreenSize, D, 15, 10, true}, {MovieScreenSize, D, 23, 14, true}, {MovieScreenSize, D, 8, 8, false},
    {MovieScreenSize, M, 3, 18, true}, {MovieScreenSize, M, 4, 19, true}, {MovieScreenSize, M, 13, 22, true},
    {MovieScreenSize, M, 15, 3, false},
    // Sensitivity, both tables.
    {Sensitivity, D, 1, 50, true}, {Sensitivity, D, 26, 102400, true}, {Sensitivity, D, 30, 64, true},
    {Sensitivity, D, 31, 100, true}, {Sensitivity, D, 56, 51200, true}, {Sensitivity, D, 39, 39, false},
    {Sensitivity, D, 46, 46, false},
    {Sensitivity, M, 100, 31, true}, {Sensitivity, M, 204800, 27, true}, {Sensitivity, M, 72, 29, true},
    {Sensitivity, M, 32, 31, false}, {Sensitivity, M, 101, 31, false},
    {Sensitivity, D, 1, 32, true, kAlt}, {Sensitivity, D, 23, 32000, true, kAlt}, {Sensitivity, D, 27, 102400, true, kAlt},
    {Sensitivity, D, 29, 45, true, kAlt}, {Sensitivity, D, 48, 80, true, kAlt}, {Sensitivity, D, 53, 53, false, kAlt},
    {Sensitivity, M, 32, 1, true, kAlt}, {Sensitivity, M, 50, 28, true, kAlt}, {Sensitivity, M, 64, 46, true, kAlt},
    {Sensitivity, M, 100, 31, true, kAlt}, {Sensitivity, M, 204800, 31, false, kAlt},
    // Flash mode.
    {FlashMode, D, 6, 0, true}, {FlashMode, D, 10, 4, true}, {FlashMode, D, 262, 5, true}, {FlashMode, D, 11, 11, false},
    {FlashMode, M, 0, 6, true}, {FlashMode, M, 5, 262, true}, {FlashMode, M, 9, 6, false},
    // Vignette control: reversed.
    {VignetteControl, D, 0, 3, true}, {VignetteControl, D, 3, 0, true}, {VignetteControl, D, 4, 4, false},
    {VignetteControl, M, 1, 2, true}, {VignetteControl, M, 3, 0, true}, {VignetteControl, M, -1, 1, false},
    // White-balance auto type.
    {WBAutoType, D, 1, 1, true}, {WBAutoType, D, 3, 0, true}, {WBAutoType, D, 0, 0, false},
    {WBAutoType, M, 0, 3, true}, {WBAutoType, M, 2, 2, true}, {WBAutoType, M, 3, 2, false},
    // RAW compression.
    {CompressRAW, D, 0, 2, true}, {CompressRAW, D, 2, 0, true}, {CompressRAW, D, 3, 3, false},
    {CompressRAW, M, 0, 2, true}, {CompressRAW, M, 2, 0, true}, {CompressRAW, M, 5, 2, false},
    // Movie log setting.
    {MovieLogSetting, D, 0, 0, true}, {MovieLogSetting, D, 2, 1, true}, {MovieLogSetting, D, 3, 2, true},
    {MovieLogSetting, D, 1, 1, false},
    {MovieLogSetting, M, 1, 2, true}, {MovieLogSetting, M, 2, 3, true}, {MovieLogSetting, M, 3, 0, false},
    // High-ISO noise reduction.
    {NoiseReductionHighISO, D, 1, 2, true}, {NoiseReductionHighISO, D, 2, 3, true}, {NoiseReductionHighISO, D, 3, 1, true},
    {NoiseReductionHighISO, D, 4, 4, false},
    {NoiseReductionHighISO, M, 1, 3, true}, {NoiseReductionHighISO, M, 2, 1, true}, {NoiseReductionHighISO, M, 3, 2, true},
    {NoiseReductionHighISO, M, 4, 1, false},
    // Shooting mode: an unknown camera value is kept.
    {ShootingMode, D, 3, 3, true}, {ShootingMode, D, 11, 4, true}, {ShootingMode, D, 4, 4, false},
    {ShootingMode, M, 4, 11, true}, {ShootingMode, M, 7, 7, false},
    // Bracketing type.
    {KLXBracketingType, D, 5, 4, true}, {KLXBracketingType, D, 4, 4, false},
    {KLXBracketingType, M, 4, 5, true}, {KLXBracketingType, M, 0, 0, true}, {KLXBracketingType, M, 9, 0, false},
    // AE bracketing step: no failure either way.
    {AEBracketingStep, D, 7, 4, true}, {AEBracketingStep, D, 8, 5, true}, {AEBracketingStep, D, 5, 0, true},
    {AEBracketingStep, M, 4, 7, true}, {AEBracketingStep, M, 5, 8, true}, {AEBracketingStep, M, 6, 0, true},
    // AF area point: a refused value is cleared.
    {AFAreaPoint, D, 5, 0, true}, {AFAreaPoint, D, 6, 1, true}, {AFAreaPoint, D, 7, 0, false},
    {AFAreaPoint, M, 0, 5, true}, {AFAreaPoint, M, 1, 6, true}, {AFAreaPoint, M, 2, 5, false},
    // Active tone lift: the two directions differ at 0, 4 and 6.
    {ActiveTonalift, D, 0, 4, true}, {ActiveTonalift, D, 1, 3, true}, {ActiveTonalift, D, 5, 5, true},
    {ActiveTonalift, D, 4, 0, true}, {ActiveTonalift, D, 6, 0, true}, {ActiveTonalift, D, 9, 0, true},
    {ActiveTonalift, M, 0, 6, true}, {ActiveTonalift, M, 3, 1, true}, {ActiveTonalift, M, 4, 0, true},
    {ActiveTonalift, M, 6, 0, true}, {ActiveTonalift, M, -1, 0, true},
    // Colour space.
    {ImageColorSpace, D, 1, 1, true}, {ImageColorSpace, D, 0, 0, true}, {ImageColorSpace, D, 3, 0, true},
    {ImageColorSpace, M, 1, 1, true}, {ImageColorSpace, M, 2, 0, true},
    // Focus mode, read only.
    {FocusMode, M, 1, 1, true}, {FocusMode, M, 3, 4, true}, {FocusMode, M, 0, 0, true}, {FocusMode, M, 4, 0, true},
    // Flash-unit kind.
    {ExternalFlashSort, M, 0, 0, true}, {ExternalFlashSort, M, 1, 4, true}, {ExternalFlashSort, M, 2, 2, true},
    {ExternalFlashSort, M, 3, 3, false},
    // Shutter-speed specials.
    {ShutterSpeedSpecials, D, 555, -1, true}, {ShutterSpeedSpecials, D, 777, -3, true}, {ShutterSpeedSpecials, D, 30, 30, true},
    {ShutterSpeedSpecials, M, -1, 555, true}, {ShutterSpeedSpecials, M, -2, 666, true}, {ShutterSpeedSpecials, M, -3, 777, true},
    {ShutterSpeedSpecials, M, -4, -4, true}, {ShutterSpeedSpecials, M, 555, 555, true},
};

// Runs each row through Convert once. The checks are EXPECT, so one wrong row does not hide the
// others, and the messages carry id, direction, input and flags because the rows have no names.
TEST(ConverterTables, EachTableBothWays) {
    for (const Row& row : kRows) {
        // Convert overwrites its argument, so it works on a copy and the const row keeps the input
        // for the messages.
        std::int32_t value = row.in;
        const bool ok = Convert(row.id, value, row.direction, row.flags);
        EXPECT_EQ(ok, row.ok) << "id " << static_cast<int>(row.id) << (row.direction == D ? " to device " : " to module ")
                              << row.in << " flags " << row.flags;
        // Compared whatever ok says, since the value left by a refusal is part of the contract.
        EXPECT_EQ(value, row.out) << "id " << static_cast<int>(row.id)
                                  << (row.direction == D ? " to device " : " to module ") << row.in << " flags " << row.flags;
    }
}

// The ISO-auto shutter table pairs 0..52 with 0..52, one to one.
TEST(ConverterTables, ISOAutoShutterTimeIsAPermutation) {
    // A set drops repeats, so its final size tells whether two module values went out as the same
    // camera value.
    std::set<std::int32_t> devices;
    for (std::int32_t module = 0; module <= 52; ++module) {
        std::int32_t value = module;
        // Must stop here on failure: a refused value stays unchanged, so it would still lie within
        // 0..52 and could pass for a proper result below.
        ASSERT_TRUE(Convert(ISOAutoShutterTime, value, D));
        EXPECT_GE(value, 0);
        EXPECT_LE(value, 52);
        devices.insert(value);
    }
    // 53 inputs gave 53 different results, all within 0..52, so every camera value is used exactly
    // once. The range checks alone would miss a duplicate, and the count alone would miss a value
    // outside.
    EXPECT_EQ(devices.size(), 53u);
}

// Longer index, shorter (or equal) time; each time reads back as the first index that has it.
TEST(ConverterTables, ExposureTimesShrinkWithTheIndex) {
    // One more than the time of index 1 (300000), so the first pass counts as a new time and its
    // way back to index 1 is checked as well.
    std::int32_t previous = 300001;
    for (std::int32_t index = 1; index <= 65; ++index) {
        std::int32_t time = index;
        // The result is not tested because this conversion reports success even for an unlisted
        // index. Such an index yields 0, which the next check catches.
        Convert(ExposureTime, time, D);
        EXPECT_GT(time, 0) << index;
        // Equal is allowed because neighbours can share a time: 55 and 56 both give 6.
        EXPECT_LE(time, previous) << index;
        std::int32_t back = time;
        Convert(ExposureTime, back, M);
        // A time seen for the first time must read back as its own index. Index 55 gives 6 and
        // returns as 55; index 56 gives 6 again, so it skips this check and returns as 55.
        if (time != previous) {
            EXPECT_EQ(back, index);
        }
        // For a repeated time this is the check that remains: the index read back may be earlier,
        // never later. Index 65 gives 1 and comes back as 63.
        EXPECT_LE(back, index);
        // Updated last, as both comparisons above need the time of the preceding index.
        previous = time;
    }
}

// Every ISO speed of either table names one index only.
TEST(ConverterTables, SensitivitySpeedsAreUnique) {
    for (std::uint32_t flags : {0u, kAlt}) {
        const ValueMap* map = FindMap(Sensitivity, flags);
        // The map is dereferenced below, so a missing one has to end the test here.
        ASSERT_NE(map, nullptr);
        // A new set for each table, because the two tables share speeds: 100 is index 31 in both,
        // and 102400 is index 26 in one and 27 in the other.
        std::set<std::int32_t> speeds;
        // insert reports false in second when the speed is already there. Two indices with one
        // speed could not both be read back from the camera's number.
        for (const ValuePair& pair : map->pairs) EXPECT_TRUE(speeds.insert(pair.device).second) << pair.device;
        // Pins the table sizes, 45 entries with the flag and 46 without, so a row added or dropped
        // by accident shows up. Change the number together with the table.
        EXPECT_EQ(map->pairs.size(), flags ? 45u : 46u);
    }
    // Compares addresses, not contents: the flag must lead to a different map object, and repeated
    // lookups must return the same one.
    EXPECT_NE(FindMap(Sensitivity, 0), FindMap(Sensitivity, kAlt));
    // A flag bit other than the sensitivity one must not affect which table is chosen.
    EXPECT_EQ(FindMap(Sensitivity, 0x1), FindMap(Sensitivity, 0));
}

}  // namespace
