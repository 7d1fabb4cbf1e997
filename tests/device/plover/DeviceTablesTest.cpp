// The pure parts of the device layer: result mapping, operation table, DeviceInfo reading, identity,
// re-enumeration counting and the property-description cache.
#include "tests/device/FakeTransport.h"
#include "device/plover/CameraIdentity.h"
#include "device/DeviceInfoParser.h"
#include "device/plover/ResultWords.h"
#include "device/EnumerationRuns.h"
#include "device/plover/OperationTable.h"
#include "device/plover/property/PropertyDescCache.h"
#include "device/plover/ResultMapping.h"
#include <gtest/gtest.h>
#include <cstring>

using namespace ov::device;
using ov::device::test::DeviceInfoDataset;

// The class sits in the top byte and the low 24 bits stay 0. The low half has no meaning by
// itself: 0x00031012 gives class 5 while 0x00041012 gives 0. Some non-zero statuses, such as
// 0x00010003 and 0xFFFF0001, are expected to give 0 as well, which Succeeded counts as success.
TEST(ResultMapping, TransportStatusesMapToTheirClasses) {
    struct Case {
        std::uint32_t status;
        std::uint32_t word;
    };
    const Case cases[] = {
        {0x00000000, 0},          {0x0000BEEF, 0},          {0x00010001, 0xFE000000}, {0x00010002, 0x01000000},
        {0x00011002, 0x01000000}, {0x00011011, 0x01000000}, {0x00011001, 0x02000000}, {0x00011003, 0x02000000},
        {0x00011004, 0x02000000}, {0x00011006, 0x02000000}, {0x00011007, 0x02000000}, {0x00011005, 0x04000000},
        {0x00010003, 0},          {0x00020005, 0x05000000}, {0x00021007, 0x05000000}, {0x00021008, 0x05000000},
        {0x00020001, 0},          {0x00031012, 0x05000000}, {0x00030005, 0},          {0x00041012, 0},
        {0xFFFF0001, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(MapDriverResult(c.status), c.word) << std::hex << c.status;
}

// The code stays in the low half under its class: 0x200C with class 0x06 becomes 0x0600200C. For
// 0x2001 and 0 the whole word is 0, without the code.
TEST(ResultMapping, ResponseCodesMapToClassAndCode) {
    struct Case {
        std::uint16_t code;
        std::uint32_t cls;
    };
    const Case cases[] = {
        {0x2003, 0x1C}, {0x2004, 0x1C}, {0x2006, 0x1C}, {0x2007, 0x1C}, {0x2009, 0x1C}, {0x200A, 0x1C},
        {0x201B, 0x1C}, {0x201D, 0x1C}, {0x200C, 0x06}, {0x200D, 0x0A}, {0x2012, 0x0A}, {0x201F, 0x0A},
        {0xA003, 0x0A}, {0xA008, 0x0A}, {0x200E, 0x14}, {0x200F, 0x11}, {0xA004, 0x11}, {0xA00A, 0x11},
        {0x2013, 0x10}, {0x2019, 0xFE}, {0xA202, 0xFE}, {0xA001, 0x0B}, {0xA002, 0x07}, {0xA006, 0x08},
        {0xA007, 0x09}, {0xA00B, 0x0E}, {0xA00C, 0x0D}, {0xA00E, 0x0F}, {0xA021, 0x12}, {0xA022, 0x13},
        {0xA200, 0x15}, {0xA201, 0x16}, {0xA209, 0x18}, {0x2002, 0x02}, {0x2005, 0x02}, {0xA0FF, 0x02},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MapResponseCode(kResponseTable, 0x1015, c.code, {}), (c.cls << 24) | c.code) << std::hex << c.code;
    EXPECT_EQ(MapResponseCode(kResponseTable, 0x1015, 0x2001, {}), 0u);
    EXPECT_EQ(MapResponseCode(kResponseTable, 0x1015, 0x0000, {}), 0u);
}

// For operation 0x920A the answer 0x2001 is refined by its one parameter: 0, 1 and 2 give classes
// 0x19, 0x1A and 0x1B, with the low part left 0. A parameter of 3, two parameters, none, or
// another operation give plain 0.
TEST(ResultMapping, MovieStartAnswersSelectTheirClassAlone) {
    const std::uint32_t p0[] = {0}, p1[] = {1}, p2[] = {2}, p3[] = {3}, two[] = {1, 1};
    EXPECT_EQ(MapResponseCode(kResponseTable, 0x920A, 0x2001, p0), 0x19000000u);
    EXPECT_EQ(MapResponseCode(kResponseTable, 0x920A, 0x2001, p1), 0x1A000000u);
    EXPECT_EQ(MapResponseCode(kResponseTable, 0x920A, 0x2001, p2), 0x1B000000u);
    EXPECT_EQ(MapResponseCode(kResponseTable, 0x920A, 0x2001, p3), 0u);
    EXPECT_EQ(MapResponseCode(kResponseTable, 0x920A, 0x2001, two), 0u);  // not exactly one parameter
    EXPECT_EQ(MapResponseCode(kResponseTable, 0x920A, 0x2001, {}), 0u);
    EXPECT_EQ(MapResponseCode(kResponseTable, 0x9201, 0x2001, p1), 0u);  // another operation
    // A code other than 0x2001 is mapped in the usual way, whatever the parameter.
    EXPECT_EQ(MapResponseCode(kResponseTable, 0x920A, 0x2019, p1), 0xFE002019u);
}

// Whole words are pinned because their parts repeat: kSessionClosing, kUnknownOperation and
// kSessionClosedDuring share class 2 and the byte 0xF6, and differ in the low 16 bits alone
// (0x020C, 0x021C, 0x0260).
TEST(ResultMapping, NamedWordsCarryClassUnitAndLine) {
    EXPECT_EQ(kModuleNotOpen, 0x03F30027u);
    EXPECT_EQ(kUnknownCommand, 0x02F300BCu);
    EXPECT_EQ(kAlreadyOpen, 0x0AF50037u);
    EXPECT_EQ(kTransportMissing, 0x04F50057u);
    EXPECT_EQ(kNoDeviceIndex, 0x02F20125u);
    EXPECT_EQ(kIdentityCheckFailed, 0x05F6016Fu);
    EXPECT_EQ(kSessionClosing, 0x02F6020Cu);
    EXPECT_EQ(kUnknownOperation, 0x02F6021Cu);
    EXPECT_EQ(kSessionClosedDuring, 0x02F60260u);
    EXPECT_EQ(kCutWhileHandingOut, 0x05F60289u);
    EXPECT_EQ(kDeleteRefused, 0x11F6029Du);
    EXPECT_TRUE(Succeeded(0x00001234));  // class 0 is success whatever the low part
    EXPECT_FALSE(Succeeded(0x01000000));
}

TEST(OperationTable, KnowsItsOperationsAndRefusesOthers) {
    struct Case {
        std::uint16_t code;
        std::uint16_t params;
        DataPhase phase;
    };
    const Case known[] = {
        {0x1001, 0, DataPhase::FromCamera}, {0x1016, 1, DataPhase::ToCamera}, {0x101B, 3, DataPhase::FromCamera},
        {0x941C, 0, DataPhase::FromCamera}, {0x90CD, 3, DataPhase::ToCamera}, {0x920A, 0, DataPhase::None},
        {0x9400, 3, DataPhase::FromCamera}, {0x940E, 4, DataPhase::ToCamera}, {0x9435, 1, DataPhase::None},
        {0x9422, 1, DataPhase::None},       {0x9436, 2, DataPhase::None},     {0x9421, 1, DataPhase::FromCamera},
    };
    for (const auto& c : known) {
        auto row = FindOperation(kOperationTable, c.code);
        ASSERT_TRUE(row) << std::hex << c.code;
        EXPECT_EQ(row->paramCount, c.params) << std::hex << c.code;
        EXPECT_EQ(row->phase, c.phase) << std::hex << c.code;
    }
    // Besides the two ends of the 16-bit range, these include direct neighbours of known codes,
    // such as 0x1002 after 0x1001 and 0x9437 after 0x9436, so a lookup that took the nearest row
    // would show.
    for (std::uint16_t code : {0x0000, 0x1002, 0x1003, 0x100B, 0x9208, 0x9401, 0x9437, 0xFFFF})
        EXPECT_FALSE(FindOperation(kOperationTable, code)) << std::hex << code;
}

// supportsSessionCheck follows from 0x90C2 standing in the operation list: the first two datasets
// differ in that code alone.
TEST(DeviceInfo, ReadsOperationsAndModelWithinTheBytesReceived) {
    auto good = DeviceInfoDataset({0x1001, 0x90C2, 0x9435}, "PLV10");
    auto info = ParseDeviceInfo(good);
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->supportsSessionCheck);
    EXPECT_STREQ(info->model.data(), "PLV10");

    auto without = ParseDeviceInfo(DeviceInfoDataset({0x1001, 0x9435}, "PLV10"));
    ASSERT_TRUE(without);
    EXPECT_FALSE(without->supportsSessionCheck);

    // Every cut before the end of the model string is refused, never read past.
    auto noVersion = DeviceInfoDataset({0x1001, 0x90C2}, "PLV10");
    // A string is a count byte and two bytes per unit, so two strings of five units take 11 bytes
    // each and the model ends 22 bytes before the end.
    std::size_t modelEnd = noVersion.size() - (1 + 5 * 2) - (1 + 5 * 2);  // device version and serial follow
    for (std::size_t n = 0; n < modelEnd; ++n) EXPECT_FALSE(ParseDeviceInfo({noVersion.data(), n})) << n;
    // Data that stops exactly behind the model is enough, since neither of the strings after it is
    // needed.
    EXPECT_TRUE(ParseDeviceInfo({noVersion.data(), modelEnd}));
}

TEST(DeviceInfo, HostileCountsAndLongModelsStayInBounds) {
    auto data = DeviceInfoDataset({0x90C2}, "PLV10");
    // The operation count (after 2+4+2, the 11-unit description string and the 2-byte functional mode).
    std::size_t countAt = 2 + 4 + 2 + 1 + 11 * 2 + 2;
    auto huge = data;
    // Writes 0x7FFFFFFF in little-endian order at offset 33 (2 + 4 + 2 + 1 + 22 + 2). The count
    // then claims far more codes than the data holds, so the parser has to hold it against the
    // bytes left.
    huge[countAt] = 0xFF;
    huge[countAt + 1] = 0xFF;
    huge[countAt + 2] = 0xFF;
    huge[countAt + 3] = 0x7F;
    EXPECT_FALSE(ParseDeviceInfo(huge));

    std::string longModel(100, 'M');
    auto info = ParseDeviceInfo(DeviceInfoDataset({0x90C2}, longModel));
    ASSERT_TRUE(info);
    EXPECT_EQ(std::string(info->model.data(), 64), std::string(64, 'M'));  // cut to 64 bytes, no terminator

    auto wide = DeviceInfoDataset({0x90C2}, "PLV10");
    // Replace the model's first unit by a non-ASCII one: it must not match.
    std::size_t modelAt = wide.size() - (1 + 5 * 2) - (1 + 5 * 2) - (1 + 6 * 2);
    // modelAt is the string's count byte, so + 1 and + 2 are the low and high byte of the first
    // unit. 0x50 is the letter P that was there already; the high byte alone makes the difference.
    // A parser that kept just the low bytes would read PLV10 again.
    wide[modelAt + 1] = 0x50;
    wide[modelAt + 2] = 0x01;  // U+0150
    auto odd = ParseDeviceInfo(wide);
    ASSERT_TRUE(odd);
    EXPECT_FALSE(MatchesIdentityText(odd->model.data(), odd->model.size()));
}

TEST(Identity, MatchesOnlyTheWholeIdentityText) {
    const std::string id = IdentityText();
    // The cuts below rest on this length: substr(0, 4) drops one character, and field[5] has no
    // room for a terminator.
    EXPECT_EQ(id.size(), 5u);
    EXPECT_TRUE(MatchesIdentityText(id.c_str()));
    EXPECT_TRUE(IsIdentityText(id.c_str()));
    EXPECT_FALSE(MatchesIdentityText(nullptr));
    EXPECT_FALSE(MatchesIdentityText(""));
    EXPECT_FALSE(MatchesIdentityText(id.substr(0, 4).c_str()));
    EXPECT_FALSE(MatchesIdentityText((id + "X").c_str()));
    std::string lower = id;
    // Sets the ASCII lower-case bit, as from 'P' 0x50 to 'p' 0x70, to show that case counts. This
    // needs an upper-case letter in first place, or nothing would change.
    lower[0] = static_cast<char>(lower[0] | 0x20);
    EXPECT_FALSE(MatchesIdentityText(lower.c_str()));
    // A field without a terminator is compared up to its size only.
    char field[5];
    std::memcpy(field, id.data(), 5);
    EXPECT_TRUE(MatchesIdentityText(field, sizeof field));
    // Within 4 bytes the text is just a prefix, and a prefix is no match.
    EXPECT_FALSE(MatchesIdentityText(field, 4));
}

TEST(Identity, HardwareIdsOfTheCameraOrPtpIp) {
    const std::string vid = kMakerUsbVendorId, pid = kCameraUsbProductId;
    // Vendor and product must both fit, as the two mixed cases below show; a suffix such as
    // &REV_0100 does not matter.
    EXPECT_TRUE(IsSupportedHardwareId("USB\\VID_" + vid + "&PID_" + pid + "&REV_0100"));
    EXPECT_TRUE(IsSupportedHardwareId("SWD\\PTPIP\\CAMERA"));
    EXPECT_FALSE(IsSupportedHardwareId("USB\\VID_" + vid + "&PID_FFFF"));
    EXPECT_FALSE(IsSupportedHardwareId("USB\\VID_FFFF&PID_" + pid));
    EXPECT_FALSE(IsSupportedHardwareId(""));
}

TEST(EnumerationRuns, CountsFlaggedRunsUpToTheLimit) {
    EnumerationRuns runs;
    EXPECT_FALSE(runs.ShouldReenumerate(false));  // no camera, no run yet
    runs.CountRun(true);
    EXPECT_TRUE(runs.ShouldReenumerate(false));  // after one flagged run, even with no camera
    // Asking with no camera did not add to the count.
    EXPECT_EQ(runs.RunCount(), 1);

    EnumerationRuns present;
    // With a camera present the question itself counts: the i-th call brings RunCount to i, and
    // the limit is reached after kRetryLimit calls without any CountRun(true).
    for (int i = 1; i <= EnumerationRuns::kRetryLimit; ++i) {
        EXPECT_FALSE(present.LimitReached());
        EXPECT_TRUE(present.ShouldReenumerate(true));
        EXPECT_EQ(present.RunCount(), i);
    }
    EXPECT_TRUE(present.LimitReached());
    present.CountRun(false);                       // the run ends
    EXPECT_TRUE(present.ShouldReenumerate(true));  // a new one starts at 1
    EXPECT_EQ(present.RunCount(), 1);

    EnumerationRuns counted;
    counted.CountRun(true);
    counted.CountRun(true);
    EXPECT_EQ(counted.RunCount(), 2);
    counted.CountRun(false);
    counted.CountRun(true);  // flagged after unflagged: starts over
    EXPECT_EQ(counted.RunCount(), 1);
}

// A session that closes (or cannot open) asks for a run without counting towards the limit: the next
// list goes to the transport, camera present or not, however many sessions came and went.
TEST(EnumerationRuns, ARequestedRunIsNoFutileOne) {
    EnumerationRuns runs;
    for (int i = 0; i < 3 * EnumerationRuns::kRetryLimit; ++i) runs.RequestRun();
    EXPECT_FALSE(runs.LimitReached());
    EXPECT_TRUE(runs.ShouldReenumerate(false));
    EXPECT_EQ(runs.RunCount(), 0);
    runs.CountRun(false);
    runs.CountRun(true);
    runs.CountRun(true);
    runs.RequestRun();  // within a flagged series: the count stands
    EXPECT_EQ(runs.RunCount(), 2);
    runs.CountRun(false);
    runs.RequestRun();  // after an unflagged run: a new series
    // The request opens the new series with 0 runs, where CountRun(true) would have made it 1.
    EXPECT_EQ(runs.RunCount(), 0);
    EXPECT_TRUE(runs.ShouldReenumerate(false));
}

TEST(EnumerationRuns, ACameraTheTransportListsNeverReachesTheLimit) {
    EnumerationRuns runs;
    for (int i = 0; i < 3 * EnumerationRuns::kRetryLimit; ++i) {
        ASSERT_TRUE(runs.ShouldReenumerate(true));
        // Checked before CameraListed, while the run just counted still stands. Without the
        // CameraListed call this loop would reach the limit, as it does in
        // CountsFlaggedRunsUpToTheLimit.
        ASSERT_FALSE(runs.LimitReached()) << i;
        runs.CameraListed();
    }
}

namespace {
// List entries beyond the given values stay zero from the initialisation. The count is narrowed to
// one byte, and the values must fit the record's list.
ov::PropertyDescription Desc(std::uint16_t index, std::vector<std::int32_t> values) {
    ov::PropertyDescription d{};
    d.index = index;
    d.count = static_cast<std::uint8_t>(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) d.list.values[i] = values[i];
    return d;
}
}  // namespace

// TakeChangedFlag reads the flag and clears it, so an expectation here concerns the stores since
// the last take.
TEST(PropertyDescCache, FlagsChangedListsOnly) {
    PloverDescCache cache;
    EXPECT_EQ(cache.TakeChangedFlag(4), 0);
    cache.Store(Desc(4, {1, 2, 3}));
    EXPECT_EQ(cache.TakeChangedFlag(4), 1);  // first time
    EXPECT_EQ(cache.TakeChangedFlag(4), 0);  // taken
    auto same = Desc(4, {1, 2, 3});
    same.value = 99;  // the current value does not count
    cache.Store(same);
    EXPECT_EQ(cache.TakeChangedFlag(4), 0);
    cache.Store(Desc(4, {1, 2, 4}));
    EXPECT_EQ(cache.TakeChangedFlag(4), 1);
    // The new list is a prefix of the stored one, so the shorter count alone makes it a change.
    cache.Store(Desc(4, {1, 2}));
    EXPECT_EQ(cache.TakeChangedFlag(4), 1);

    cache.Store(Desc(5, {1}));  // no slot for index 5
    EXPECT_EQ(cache.TakeChangedFlag(5), 0);
    cache.Store(Desc(152, {7}));  // the last slot
    EXPECT_EQ(cache.TakeChangedFlag(152), 1);

    auto full = Desc(36, {});
    // Desc takes the count from the values, so 255, the largest a byte holds, is set by hand. Two
    // equal stores with no take between them are expected to leave no flag.
    full.count = 255;  // a count beyond the list still stays inside the record
    cache.Store(full);
    cache.Store(full);
    EXPECT_EQ(cache.TakeChangedFlag(36), 0);
}
