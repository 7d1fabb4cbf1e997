// Conversions over a read record's fields, list reversal and the single-entry fix-up.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "devicecontrol/convert/RecordFields.h"

using namespace ov;
using namespace ov::convert;
using enum ConversionId;

namespace {

// Builds a list area whose count matches the values given. The copy has no bound of its own, so a
// caller must not pass more values than the area's array holds. Entries past the count stay zero
// from the initialisation.
DeviceListArea List(std::int32_t current, std::int32_t defaultValue, std::initializer_list<std::int32_t> values) {
    DeviceListArea area{};
    area.current = current;
    area.defaultValue = defaultValue;
    area.count = static_cast<std::int32_t>(values.size());
    std::int32_t* out = area.values;
    for (std::int32_t v : values) *out++ = v;
    return area;
}

// Takes the length from the caller instead of area.count, so a test can look at entries whose
// count it has set to something else, such as -1.
std::vector<std::int32_t> Listed(const DeviceListArea& area, std::size_t n) { return {area.values, area.values + n}; }

// All four parameters have the same type, so a swapped pair would compile. The order is value,
// default, minimum, maximum.
DeviceValueArea Range(std::int32_t current, std::int32_t defaultValue, std::int32_t minimum, std::int32_t maximum) {
    DeviceValueArea area{};
    area.current = current;
    area.defaultValue = defaultValue;
    area.minimum = minimum;
    area.maximum = maximum;
    return area;
}

// The expected fields are compared even where ok is false, because the conversion works in place
// and goes on past a field it cannot map.
struct RangeCase {
    ConversionId id;
    DeviceValueArea in;
    DeviceValueArea out;
    bool ok;
};

TEST(RangeToModule, ConvertsAllFourFields) {
    // An unmapped field can end on a number that a mapped one also gives: for ExposureDelay both 0
    // and the unmapped 6 become 3, so the return value alone tells them apart. Vignette control
    // turns x into 3 - x, which leaves the minimum at 3 and the maximum at 0.
    const RangeCase cases[] = {
        // A camera range 0..3 reads back upside down.
        {VignetteControl, Range(1, 0, 0, 3), Range(2, 3, 3, 0), true},
        // One unmapped field fails the call, but the others are still converted.
        {WBMode, Range(8, 10, 0, 9), Range(7, 0, 0, 14), false},
        {ExposureMode, Range(9, 2, 0, 7), Range(0, 1, 0, 18), false},
        {ShootingMode, Range(7, 4, 0, 4), Range(7, 11, 0, 11), false},
        {FocusMode, Range(3, 9, 1, 3), Range(4, 0, 1, 4), true},
        {ISOAutoShutterTime, Range(20, 0, 0, 52), Range(18, 20, 20, 32), true},
        {ExposureDelay, Range(0, 6, 0, 5), Range(3, 3, 3, 5), false},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.id));
        DeviceValueArea area = c.in;
        EXPECT_EQ(RangeToModule(c.id, area), c.ok);
        EXPECT_EQ(area.current, c.out.current);
        EXPECT_EQ(area.defaultValue, c.out.defaultValue);
        EXPECT_EQ(area.minimum, c.out.minimum);
        EXPECT_EQ(area.maximum, c.out.maximum);
    }
}

TEST(ListToModule, StopsAfterTheFirstUnmappedEntry) {
    // 9 is not a camera flash mode: it becomes 6 and the walk ends there.
    DeviceListArea flash = List(1, 0, {0, 9, 1});
    // Camera value 1 becomes 7 as the current value but stays 1 as the last list entry, which
    // shows that the walk ended at the 9 before it.
    EXPECT_FALSE(ListToModule(FlashMode, flash));
    EXPECT_EQ(flash.current, 7);
    EXPECT_EQ(flash.defaultValue, 6);
    EXPECT_EQ(Listed(flash, 3), (std::vector<std::int32_t>{6, 6, 1}));

    DeviceListArea bracketing = List(4, 0, {0, 4, 9, 2});
    EXPECT_FALSE(ListToModule(KLXBracketingType, bracketing));
    EXPECT_EQ(bracketing.current, 5);
    EXPECT_EQ(Listed(bracketing, 4), (std::vector<std::int32_t>{0, 5, 0, 2}));

    // A failing value or default does not stop the list.
    DeviceListArea iso = List(101, 100, {50, 200, 64});
    // 101 and 100 both become 31 and the call answers false, yet the three entries are converted:
    // 50 to 1, 200 to 2 and 64 to 30.
    EXPECT_FALSE(ListToModule(Sensitivity, iso));
    EXPECT_EQ(iso.current, 31);
    EXPECT_EQ(iso.defaultValue, 31);
    EXPECT_EQ(Listed(iso, 3), (std::vector<std::int32_t>{1, 2, 30}));

    DeviceListArea isoAlt = List(32, 100, {32, 45, 64});
    // The model flag selects other numbers for the same conversion: 64 gives 46 here and 30 above,
    // and the default of 100 no longer makes the call fail.
    EXPECT_TRUE(ListToModule(Sensitivity, isoAlt, kModelFlagAltSensitivity));
    EXPECT_EQ(isoAlt.current, 1);
    EXPECT_EQ(Listed(isoAlt, 3), (std::vector<std::int32_t>{1, 29, 46}));
}

TEST(ListToModule, ConvertAllGoesOnAfterAFailure) {
    DeviceListArea flash = List(9, 2, {3, 9, 5});
    // The 0 stands in the model flags' place so that the failure policy can follow it. The
    // unmapped 9 becomes 8, both as the current value and as an entry.
    EXPECT_FALSE(ListToModule(ExternalFlashMode, flash, 0, ListFailure::ConvertAll));
    EXPECT_EQ(flash.current, 8);
    EXPECT_EQ(flash.defaultValue, 2);
    EXPECT_EQ(Listed(flash, 3), (std::vector<std::int32_t>{3, 8, 5}));
}

TEST(ListToModule, ConversionsWithoutFailure) {
    // The division drops the remainder, so 285 and 289 both give 28. It is unsigned: -10 is taken
    // as 4294967286, which gives 429496728.
    DeviceListArea f0 = List(280, 285, {10, 289, -10});
    EXPECT_TRUE(ListToModule(ScaledByTen, f0));
    EXPECT_EQ(f0.current, 28);
    EXPECT_EQ(f0.defaultValue, 28);
    EXPECT_EQ(Listed(f0, 3), (std::vector<std::int32_t>{1, 28, 429496728}));

    // A value without a number of its own does not fail this conversion: the default of 7 becomes
    // 0 and the answer is still true.
    DeviceListArea times = List(6, 7, {300000, 6, -2, -1});
    EXPECT_TRUE(ListToModule(ExposureTime, times));
    EXPECT_EQ(times.current, 55);
    EXPECT_EQ(times.defaultValue, 0);
    EXPECT_EQ(Listed(times, 4), (std::vector<std::int32_t>{1, 55, 0, 555}));
}

TEST(ListToModule, ShutterSpeedSpecialsThenReversal) {
    DeviceListArea speeds = List(-2, 20, {-3, 10, 20});
    EXPECT_TRUE(ListToModule(ShutterSpeedSpecials, speeds));
    // The specials are replaced before the order is turned: {-3, 10, 20} becomes {777, 10, 20},
    // then {20, 10, 777}. The reversal leaves the current value and the default alone.
    ReverseListed(speeds);
    EXPECT_EQ(speeds.current, 666);
    EXPECT_EQ(speeds.defaultValue, 20);
    EXPECT_EQ(Listed(speeds, 3), (std::vector<std::int32_t>{20, 10, 777}));
}

TEST(ListToModule, WalksNoFurtherThanTheRecordHolds) {
    DeviceListArea area{};
    area.count = 1000;
    // The whole array is filled so that its last entry can show that the walk reaches the end in
    // spite of the count of 1000.
    for (std::size_t i = 0; i < kOvDeviceValueMaxList; ++i) area.values[i] = 5;
    EXPECT_TRUE(ListToModule(FlashMode, area));
    EXPECT_EQ(area.values[kOvDeviceValueMaxList - 1], 262);
    EXPECT_EQ(ListedCount(area), kOvDeviceValueMaxList);

    // A negative count means an empty list. Entry 0 is set to 0, which would turn into 6 if the
    // walk touched it.
    area.count = -3;
    area.values[0] = 0;
    EXPECT_FALSE(ListToModule(FlashMode, area));  // value and default already hold 6, no camera value
    EXPECT_EQ(area.values[0], 0);
    EXPECT_EQ(ListedCount(area), 0u);
}

TEST(ReverseListed, ReversesTheListedEntriesOnly) {
    struct Case {
        std::vector<std::int32_t> in;
        std::vector<std::int32_t> out;
    };
    const Case cases[] = {
        {{}, {}},
        {{7}, {7}},
        {{1, 2}, {2, 1}},
        {{1, 2, 3, 4, 5}, {5, 4, 3, 2, 1}},
    };
    for (const Case& c : cases) {
        DeviceListArea area{};
        area.count = static_cast<std::int32_t>(c.in.size());
        std::copy(c.in.begin(), c.in.end(), area.values);
        // The marker needs a free slot after the listed entries, so a case must stay shorter than
        // the array. For the empty case it sits in entry 0.
        area.values[c.in.size()] = 99;  // past the count: untouched
        ReverseListed(area);
        EXPECT_EQ(Listed(area, c.in.size()), c.out);
        EXPECT_EQ(area.values[c.in.size()], 99);
    }

    DeviceListArea full{};
    // The count is cut down to the array's 128 entries before the swap. Taken as it stands, it
    // would pair entry 0 with entry 499, outside the array.
    full.count = 500;
    for (std::size_t i = 0; i < kOvDeviceValueMaxList; ++i) full.values[i] = static_cast<std::int32_t>(i);
    ReverseListed(full);
    EXPECT_EQ(full.values[0], 127);
    EXPECT_EQ(full.values[127], 0);

    DeviceListArea negative = List(0, 0, {1, 2});
    negative.count = -1;
    ReverseListed(negative);
    EXPECT_EQ(Listed(negative, 2), (std::vector<std::int32_t>{1, 2}));
}

TEST(CopyCurrentIntoSingleEntry, OnlyForExactlyOneEntry) {
    // The current value of 560 replaces both the default and the lone entry. With two entries or
    // none, as below, the default keeps what it had.
    DeviceListArea one = List(560, 0, {0});
    CopyCurrentIntoSingleEntry(one);
    EXPECT_EQ(one.defaultValue, 560);
    EXPECT_EQ(one.values[0], 560);

    DeviceListArea two = List(560, 0, {0, 1});
    CopyCurrentIntoSingleEntry(two);
    EXPECT_EQ(two.defaultValue, 0);
    EXPECT_EQ(Listed(two, 2), (std::vector<std::int32_t>{0, 1}));

    DeviceListArea none = List(560, 3, {});
    CopyCurrentIntoSingleEntry(none);
    EXPECT_EQ(none.defaultValue, 3);
}

}  // namespace
