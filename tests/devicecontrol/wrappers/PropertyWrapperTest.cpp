// The conversions around the device call, case by case.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "FakeWrapperPort.h"
#include "devicecontrol/plover/wrappers/PropertyWrapper.h"

namespace ov::test {
namespace {

// Finds a row by name. The failure for an unknown name is not fatal, since a function that returns
// a value cannot use the fatal macros; the first row is returned only to keep the reference valid,
// and the test is already marked failed.
const PropertyWrapperRow& Row(std::string_view name) {
    for (const auto& row : kPropertyWrappers)
        if (name == row.name) return row;
    ADD_FAILURE() << "no row " << name;
    return kPropertyWrappers[0];
}

FakeWrapperPort::Answer ReadsList(std::int32_t value, std::int32_t def, std::initializer_list<std::int32_t> list) {
    // Copied into a vector that the lambda captures by value, because the array behind an
    // initializer list is gone by the time the fake calls the answer.
    std::vector<std::int32_t> values(list);
    return [=](DeviceValueRecord& r) {
        r.list.current = value;
        r.list.defaultValue = def;
        r.list.count = static_cast<std::int32_t>(values.size());
        // There is no bounds check, so a test must not pass more entries than the record's array
        // holds.
        for (std::size_t i = 0; i < values.size(); ++i) r.list.values[i] = values[i];
        return true;
    };
}

// The counterpart of ReadsList for properties whose record carries a minimum and a maximum instead
// of a list.
FakeWrapperPort::Answer ReadsRange(std::int32_t value, std::int32_t def, std::int32_t min, std::int32_t max) {
    return [=](DeviceValueRecord& r) {
        r.value.current = value;
        r.value.defaultValue = def;
        r.value.minimum = min;
        r.value.maximum = max;
        return true;
    };
}

// The two pointers select the iterator constructor, so this copies the first count entries and
// depends on count being valid.
std::vector<std::int32_t> Listed(const DeviceValueRecord& r) { return {r.list.values, r.list.values + r.list.count}; }

// One Set call and what must be left behind. When called is false the value in sent is filler and
// is not compared, and deviceOk has no effect.
struct SetCase {
    const char* name;
    std::int32_t module;
    bool deviceOk;
    bool answer;
    bool called;
    std::int32_t sent;   // what the device received
    std::int32_t after;  // the record's value afterwards
    std::int32_t errorKind;
};

// A Set converts the value in place, sends it and converts it back, even when the device fails:
// exposure mode 15 goes out as 5, the call fails, and the record again holds 15 with the device's
// error.
TEST(PropertyWrapper, SetsConvertTowardTheDeviceAndBack) {
    // Going there and back need not give the same value: Active_Tonalift 4 is sent as 0 and comes
    // back as 6. A refused value normally stays, as flash mode 11 does, but AFAreaPoint 7 is
    // cleared to 0. F0Manual scales by ten, 28 to 280 and back, and the shutter speed maps 666 to
    // -2 while 250 passes as it is.
    const SetCase cases[] = {
        {"SetWBMode", 9, true, true, true, 8, 7, 0},  // a preset reads back as 7
        {"SetExposureMode", 15, false, false, true, 5, 15, FakeWrapperPort::kDeviceErrorKind},
        {"SetFlashMode", 11, true, false, false, 0, 11, 3},  // no camera value: nothing sent
        {"SetFlashMode", 262, true, true, true, 5, 262, 0},
        {"SetAFAreaPoint", 7, true, false, false, 0, 0, 3},  // cleared, nothing sent
        {"SetAFAreaPoint", 6, true, true, true, 1, 6, 0},
        {"SetAEBracketingStep", 5, true, true, true, 0, 0, 0},
        {"SetActive_Tonalift", 4, true, true, true, 0, 6, 0},
        {"SetShootingMode", 11, true, true, true, 4, 11, 0},
        {"SetF0Manual", 28, true, true, true, 280, 28, 0},
        {"SetShutterSpeed", 666, true, true, true, -2, 666, 0},
        {"SetShutterSpeed", 250, true, true, true, 250, 250, 0},
        {"SetKLXBracketingType", 4, true, false, false, 0, 4, 3},
        {"SetKLXBracketingType", 5, true, true, true, 4, 5, 0},
        {"SetCompressRAWEx", 0, true, true, true, 2, 0, 0},
        {"SetVignetteControl", 0, false, false, true, 3, 0, FakeWrapperPort::kDeviceErrorKind},
        {"SetCompressionLevel", 1234, true, true, true, 1234, 1234, 0},  // plain template
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " " << c.module);
        FakeWrapperPort port;
        const auto& row = Row(c.name);
        // Without an answer the fake succeeds and writes nothing, so the value converted back is
        // the one that was sent.
        if (!c.deviceOk) port.answers[row.accessor] = Fails();
        DeviceValueRecord record = RecordFor(FakeWrapperPort::kDevice);
        record.value.current = c.module;
        EXPECT_EQ(RunPropertyWrapper(port, row, record), c.answer);
        // Fatal, because the next check indexes the first call.
        ASSERT_EQ(port.calls.size(), c.called ? 1u : 0u);
        if (c.called) {
            EXPECT_EQ(port.calls[0].sentValue, c.sent);
        }
        EXPECT_EQ(record.value.current, c.after);
        EXPECT_EQ(port.errorKind, c.errorKind);
        EXPECT_EQ(port.lockDepth, 0);
        EXPECT_FALSE(port.checkedUnlocked);
    }
}

// The write succeeds and the failure comes from converting back: the device leaves 9, which has no
// module value, so the record ends at 0, neither the 3 that was asked for nor the 9.
TEST(PropertyWrapper, BracketingTypeWithAnUnknownCameraValueAfterAGoodWriteFails) {
    FakeWrapperPort port;
    const auto& row = Row("SetKLXBracketingType");
    port.answers[row.accessor] = [](DeviceValueRecord& r) {
        r.list.current = 9;
        return true;
    };
    DeviceValueRecord record = RecordFor(FakeWrapperPort::kDevice);
    record.value.current = 3;
    EXPECT_FALSE(RunPropertyWrapper(port, row, record));
    EXPECT_EQ(port.errorKind, 3);
    EXPECT_EQ(record.value.current, 0);
}

// Unlike flash mode 11, which is refused before the call, an index with no entry here still
// reaches the device, as 0, and no kind 3 is set.
TEST(PropertyWrapper, ExposureTimeSendsZeroForAnUnknownIndexWithoutRefusing) {
    FakeWrapperPort port;
    DeviceValueRecord record = RecordFor(FakeWrapperPort::kDevice);
    record.value.current = 100000;
    RunPropertyWrapper(port, Row("SetExposureTime"), record);
    ASSERT_EQ(port.calls.size(), 1u);
    EXPECT_EQ(port.calls[0].sentValue, 0);
    EXPECT_EQ(port.errorKind, 0);
}

// Entry 0 becomes 6, the unknown 9 also ends as 6, and the 1 behind it stays a camera value,
// although the same 1 in current became 7. After such a failure the list is mixed and must not be
// used as module values.
TEST(PropertyWrapper, ListReadsConvertStopAtTheFirstUnknownEntryAndFail) {
    FakeWrapperPort port;
    const auto& row = Row("GetFlashMode");
    port.answers[row.accessor] = ReadsList(1, 0, {0, 9, 1});
    DeviceValueRecord record = RecordFor(FakeWrapperPort::kDevice);
    EXPECT_FALSE(RunPropertyWrapper(port, row, record));
    EXPECT_EQ(port.errorKind, 3);
    // The device call itself succeeded, so there is no device error to fetch; kind 3 comes from
    // the conversion.
    EXPECT_EQ(port.fetches, 0);
    EXPECT_EQ(record.list.current, 7);
    EXPECT_EQ(record.list.defaultValue, 6);
    EXPECT_EQ(Listed(record), (std::vector<std::int32_t>{6, 6, 1}));
}

// The unknown 9 becomes 0 here and the count stays 4, so the 2 behind it is still listed.
TEST(PropertyWrapper, BracketingTypeListKeepsTheEntriesAfterTheUnknownOne) {
    FakeWrapperPort port;
    const auto& row = Row("GetKLXBracketingType");
    port.answers[row.accessor] = ReadsList(0, 0, {0, 4, 9, 2});
    DeviceValueRecord record = RecordFor(FakeWrapperPort::kDevice);
    EXPECT_FALSE(RunPropertyWrapper(port, row, record));
    EXPECT_EQ(port.errorKind, 3);
    EXPECT_EQ(Listed(record), (std::vector<std::int32_t>{0, 5, 0, 2}));
}

// The specials -1, -2 and -3 become 555, 666 and 777, and other values pass. The list {-3, 10, 20}
// first turns into {777, 10, 20} and is then reversed.
TEST(PropertyWrapper, ShutterSpeedMapsTheSpecialsThenReverses) {
    FakeWrapperPort port;
    const auto& row = Row("GetShutterSpeed");
    port.answers[row.accessor] = ReadsList(-2, -1, {-3, 10, 20});
    DeviceValueRecord record = RecordFor(FakeWrapperPort::kDevice);
    EXPECT_TRUE(RunPropertyWrapper(port, row, record));
    EXPECT_EQ(record.list.current, 666);
    EXPECT_EQ(record.list.defaultValue, 555);
    EXPECT_EQ(Listed(record), (std::vector<std::int32_t>{20, 10, 777}));
}

// The -1 stays -1 in both current and the list, where GetShutterSpeed would give 555.
TEST(PropertyWrapper, MovieShutterSpeedOnlyReverses) {
    FakeWrapperPort port;
    const auto& row = Row("GetMovieShutterSpeed");
    port.answers[row.accessor] = ReadsList(-1, 3, {-1, 2, 3, 4});
    DeviceValueRecord record = RecordFor(FakeWrapperPort::kDevice);
    EXPECT_TRUE(RunPropertyWrapper(port, row, record));
    EXPECT_EQ(record.list.current, -1);
    EXPECT_EQ(Listed(record), (std::vector<std::int32_t>{4, 3, 2, -1}));
}

// The device lists a single 0 with default 0; both are replaced by the current 560, for the still
// and the movie row alike.
TEST(PropertyWrapper, ApertureWithOneEntryTakesTheCurrentValue) {
    for (const char* name : {"GetAperture", "GetMovieAperture"}) {
        SCOPED_TRACE(name);
        FakeWrapperPort port;
        const auto& row = Row(name);
        port.answers[row.accessor] = ReadsList(560, 0, {0});
        DeviceValueRecord record = RecordFor(FakeWrapperPort::kDevice);
        EXPECT_TRUE(RunPropertyWrapper(port, row, record));
        EXPECT_EQ(record.list.defaultValue, 560);
        EXPECT_EQ(Listed(record), (std::vector<std::int32_t>{560}));
    }
}

// The mapping runs backwards, 0 to 3, 1 to 2 and 3 to 0, and the fields are not swapped to match,
// so the minimum of 3 ends above the maximum of 0.
TEST(PropertyWrapper, RangeReadsConvertAllFourFields) {
    FakeWrapperPort port;
    const auto& row = Row("GetVignetteControl");
    port.answers[row.accessor] = ReadsRange(1, 0, 0, 3);
    DeviceValueRecord record = RecordFor(FakeWrapperPort::kDevice);
    EXPECT_TRUE(RunPropertyWrapper(port, row, record));
    EXPECT_EQ(record.value.current, 2);
    EXPECT_EQ(record.value.defaultValue, 3);
    EXPECT_EQ(record.value.minimum, 3);
    EXPECT_EQ(record.value.maximum, 0);
}

// The unknown 7 stays in current, yet the conversion goes on to the maximum, where 4 becomes 11. A
// flash mode list stops at its unknown entry instead.
TEST(PropertyWrapper, AnUnknownCameraValueAfterAGoodReadFailsWithKind3) {
    FakeWrapperPort port;
    const auto& row = Row("GetShootingMode");
    port.answers[row.accessor] = ReadsRange(7, 0, 0, 4);
    DeviceValueRecord record = RecordFor(FakeWrapperPort::kDevice);
    EXPECT_FALSE(RunPropertyWrapper(port, row, record));
    EXPECT_EQ(port.errorKind, 3);
    EXPECT_EQ(record.value.current, 7);
    EXPECT_EQ(record.value.maximum, 11);  // every field is still converted
}

// The device writes 3 and then fails. The 3 must stay as written, and the error must be the
// fetched one, not kind 3.
TEST(PropertyWrapper, AFailedReadLeavesTheRecordAsTheDeviceLeftIt) {
    FakeWrapperPort port;
    const auto& row = Row("GetFlashMode");
    port.answers[row.accessor] = [](DeviceValueRecord& r) {
        r.list.current = 3;
        return false;
    };
    DeviceValueRecord record = RecordFor(FakeWrapperPort::kDevice);
    EXPECT_FALSE(RunPropertyWrapper(port, row, record));
    EXPECT_EQ(record.list.current, 3);  // not converted
    EXPECT_EQ(port.errorKind, FakeWrapperPort::kDeviceErrorKind);
}

// Integer division drops the remainder: 285 gives 28, the same as 280.
TEST(PropertyWrapper, F0ManualReadsDivideByTen) {
    FakeWrapperPort port;
    const auto& row = Row("GetF0Manual");
    port.answers[row.accessor] = ReadsList(285, 280, {280, 350});
    DeviceValueRecord record = RecordFor(FakeWrapperPort::kDevice);
    EXPECT_TRUE(RunPropertyWrapper(port, row, record));
    EXPECT_EQ(record.list.current, 28);
    EXPECT_EQ(Listed(record), (std::vector<std::int32_t>{28, 35}));
}

}  // namespace
}  // namespace ov::test
