// The session-free steps of property access: the table's fields in the record, the checks before a
// set, the limits after a get, and the session's description cache.
#include "device/curlew/property/PropertyAccessSteps.h"
#include "device/curlew/property/PropertyDescCache.h"
#include "device/curlew/property/PropertyResults.h"
#include "device/curlew/property/PropertyTable.h"
#include <gtest/gtest.h>
#include <cstring>

using namespace ov;
using namespace ov::curlew;

namespace {

// Builds the record the tests below hand to the access steps. Zeroing comes first because it would
// erase the index, and the index must stand before FillFromTable, which gets nothing else to find
// its row by. The value goes in last, so it holds whatever the fill writes.
PropertyPart Filled(std::uint16_t index, std::int32_t value = 0) {
    PropertyPart p;
    std::memset(&p, 0, sizeof p);
    p.index = index;
    FillFromTable(p);
    p.value = value;
    return p;
}

}  // namespace

// One row for each of the three forms. The automatic white balance tuning also shows that default
// and limits are separate fields: 612 is the middle of 0..1224, not either end.
TEST(CamletPropertyAccess, TheTableFillsFormDefaultAndLimits) {
    const PropertyPart p = Filled(prop::kWBTuneAuto);
    EXPECT_EQ(p.form, kFormValue);
    EXPECT_EQ(p.defaultValue, 612);
    EXPECT_EQ(p.minimum, 0);
    EXPECT_EQ(p.maximum, 1224);
    EXPECT_EQ(Filled(prop::kShutterSpeed).form, kFormEnumeration);
    EXPECT_EQ(Filled(prop::kArtistName).form, kFormString);
}

// Each row shows which check answers. Exposure program mode 1 is refused at lock count 0 and
// passes at 2, while 8 under a lock fails on its range. White balance 8 passes at lock count 0, so
// the lock is demanded of some properties only.
TEST(CamletPropertyAccess, SetChecksInOrder) {
    struct Case {
        std::uint16_t index;
        std::int32_t value;
        std::int32_t lockCount;
        DeviceControlResult expected;
    };
    const Case cases[] = {
        {prop::kAEBracketNum, 4, 1, kPropNotSettable},  // 0x02F401BF, whatever the value
        {prop::kLiveViewStatus, 0, 1, kPropNotSettable},
        {prop::kExposureProgramMode, 1, 0, kPropCameraNotLocked},  // 0x02F401C4
        {prop::kExposureProgramMode, 1, 2, 0},
        {prop::kExposureProgramMode, 8, 1, kPropOutOfRange},
        {prop::kWhiteBalance, 9, 0, kPropOutOfRange},  // 0x02F401CA
        {prop::kWhiteBalance, 8, 0, 0},
        {prop::kWhiteBalance, -1, 0, kPropOutOfRange},
        {prop::kISOAutoShutterTimeAutoValue, -2, 0, 0},
        {prop::kISOAutoShutterTimeAutoValue, -3, 0, kPropOutOfRange},
        {prop::kExposureIndex, 70000, 0, 0},  // a listed property has no table limits
        {prop::kUserComment, 5, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckPropertySet(Filled(c.index, c.value), c.lockCount), c.expected) << c.index;
    // The rows above compare names with names, so a changed constant would go unnoticed there.
    // These lines pin the numbers themselves.
    EXPECT_EQ(kPropNotSettable, 0x02F401BFu);
    EXPECT_EQ(kPropCameraNotLocked, 0x02F401C4u);
    EXPECT_EQ(kPropOutOfRange, 0x02F401CAu);
    EXPECT_EQ(kPropCannotEncode, 0x02F401D1u);
    EXPECT_EQ(kPropCannotDecode, 0x02F40190u);
    EXPECT_EQ(kPropNoSession, 0x02F50119u);
    EXPECT_EQ(kPropIndexTooLarge, 0x02F40121u);
    EXPECT_EQ(kPropSceneModeRefused, 0x02F501E2u);
    EXPECT_EQ(kPollNoSession, 0x02F50102u);
}

TEST(CamletPropertyAccess, PlainValuesAreBroughtIntoTheTableLimits) {
    struct Case {
        std::uint16_t index;
        std::int32_t read;
        std::int32_t kept;
    };
    const Case cases[] = {
        {prop::kISOAutoShutterTimeAutoValue, -5, -2},
        {prop::kISOAutoShutterTimeAutoValue, 5, 2},
        {prop::kBatteryLevel, 0, 1},
        {prop::kRemainCountInMedia, 70000, 65535},
        {prop::kFocalLength, -7, -7},       // not clamped
        {prop::kLiveViewProhibit, -1, -1},  // 0xFFFFFFFF is within the unsigned limits
        {prop::kMovRecInCardProhibit, static_cast<std::int32_t>(0x80000000), static_cast<std::int32_t>(0x80000000)},
        {prop::kISOControlSensitivity, 50, 100},
        {prop::kExposureIndex, 99999, 99999},  // listed: the camera's list decides
        {prop::kImageSize, 2, 2},
        {prop::kWBBracketNum, 2, 2},  // the camera's count, not the table's 4
        {prop::kAEBracketNum, 3, 3},
    };
    for (const Case& c : cases) {
        // The record carries the table's limits and the raw reading, as after a get: for the
        // automatic shutter time -5 is raised to -2 and 5 is lowered to 2.
        PropertyPart p = Filled(c.index, c.read);
        ClampToTable(p);
        EXPECT_EQ(p.value, c.kept) << c.index;
    }
}

// The two rows read by descriptor keep within the limits the camera described, not the table's 0..0.
TEST(CamletPropertyAccess, RowsReadByDescriptorKeepTheCameraLimits) {
    struct Case {
        std::int32_t minimum, maximum, read, kept;
    };
    // In the last row the limits are the wrong way round. No value can satisfy 9..5, so the
    // reading 7 stays as it is instead of jumping to either end.
    const Case cases[] = {{0, 100, 57, 57}, {0, 100, 120, 100}, {5, 9, 1, 5}, {9, 5, 7, 7}};
    for (const Case& c : cases) {
        PropertyPart p = Filled(prop::kRemainContinuousShooting, c.read);
        // Set after Filled, which would otherwise put the table's limits back. With 0..0 in force
        // the reading 57 would become 0.
        p.minimum = c.minimum, p.maximum = c.maximum;
        ClampToTable(p);
        EXPECT_EQ(p.value, c.kept) << c.minimum << ".." << c.maximum;
    }
}

TEST(CamletPropertyAccess, ListedPropertiesButTheChangedPictureStylesGoToTheCache) {
    int cached = 0;
    // Adds one for each index that is cached, so a property gaining or losing its place changes
    // the total even if no line below names it.
    for (std::uint16_t i = 0; i < kPropertyCount; ++i) cached += CachesAfterRead(i);
    EXPECT_EQ(cached, 8);
    EXPECT_TRUE(CachesAfterRead(prop::kShutterSpeed));
    EXPECT_FALSE(CachesAfterRead(prop::kChangedImagetone));
    EXPECT_FALSE(CachesAfterRead(prop::kWhiteBalance));
    // The count is one past the last valid index and must be answered with false, not looked up.
    EXPECT_FALSE(CachesAfterRead(kPropertyCount));
}

TEST(CamletPropertyDescCache, ReportsAListThatChangedOnce) {
    CurlewDescCache cache;
    PropertyPart p = Filled(prop::kFNumber, 56);
    p.listCount = 3;
    p.list[0] = 35, p.list[1] = 56, p.list[2] = 80;

    // Nothing has been stored yet, so there is no change to report.
    EXPECT_EQ(cache.TakeChangedFlag(prop::kFNumber), 0);
    cache.Store(p);  // the first read of a session
    EXPECT_EQ(cache.TakeChangedFlag(prop::kFNumber), 1);
    // Taking the flag also clears it: the same change is not reported twice.
    EXPECT_EQ(cache.TakeChangedFlag(prop::kFNumber), 0);

    p.value = 80;  // the current value alone is no change
    cache.Store(p);
    EXPECT_EQ(cache.TakeChangedFlag(prop::kFNumber), 0);

    // The count stays 3 and one entry goes from 80 to 71, so comparing counts alone would miss it.
    p.list[2] = 71;
    cache.Store(p);
    EXPECT_EQ(cache.TakeChangedFlag(prop::kFNumber), 1);

    // The two entries left are the same as before. Only the count tells this list from the last
    // one.
    p.listCount = 2;
    cache.Store(p);
    EXPECT_EQ(cache.TakeChangedFlag(prop::kFNumber), 1);

    // Entries are per property; an index without an entry keeps nothing.
    PropertyPart other = Filled(prop::kExposureIndex);
    cache.Store(other);
    EXPECT_EQ(cache.TakeChangedFlag(prop::kExposureIndex), 1);
    PropertyPart uncached = Filled(prop::kCompressionSetting);
    cache.Store(uncached);
    EXPECT_EQ(cache.TakeChangedFlag(prop::kCompressionSetting), 0);
    for (std::uint16_t index : {prop::kExposureIndex, prop::kImagetone, prop::kAFModeAtLiveView, prop::kShutterSpeed,
                                prop::kFlexibleProgram, prop::kFNumber, prop::kExposureBiasCompensation}) {
        PropertyPart fresh = Filled(index);
        // A new cache for each index, because the aperture and exposure index already have entries
        // in the one above.
        CurlewDescCache empty;
        empty.Store(fresh);
        EXPECT_EQ(empty.TakeChangedFlag(index), 1) << index;
    }
}

TEST(CamletPropertyDescCache, ACountBeyondTheListComparesTheListOnly) {
    CurlewDescCache cache;
    PropertyPart p = Filled(prop::kImagetone);
    // Far more than the 64 entries the record holds. A comparison that trusted this count would
    // read past the array.
    p.listCount = 200;
    cache.Store(p);
    // The same record again, with no TakeChangedFlag in between: an equal list must leave the flag
    // at 0.
    cache.Store(p);
    EXPECT_EQ(cache.TakeChangedFlag(prop::kImagetone), 0);
}
