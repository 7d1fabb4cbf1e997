/*
 * Drives AccessDeviceProperty against FakePropertyCamera and checks both the result code and the
 * transactions it caused. Most tests use scripted mode: the Get and Set helpers install an answer,
 * send one request, and the test then inspects the returned record, the camera's log or its
 * session flags. The last test instead fills the fake with a value for each property that has a
 * code and walks the table. The property table and value lists are shared state, prepared anew
 * before each test.
 */
#include "FakePropertyCamera.h"
#include "contracts/PtpCodes.h"
#include "PropertyWalk.h"
#include "tests/device/property/PtpBytes.h"
#include "device/plover/property/AllowedValues.h"
#include "device/plover/property/DevicePropertyAccess.h"
#include "device/plover/property/PropertyResults.h"
#include "device/plover/property/PropertyTable.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <set>

using namespace ov;
using namespace ov::device;
using namespace ov::device::test;

namespace {

class PropertyAccess : public ::testing::Test {
protected:
    // The patch goes first because building the lists looks up each property's type in the table.
    // GoogleTest creates a new fixture per test, so the camera's log, script and flags start fresh
    // as well.
    void SetUp() override {
        PatchPropertyTable(1);
        BuildValueLists(1);
    }

    static PropertyRequestRecord Request(std::uint16_t index, std::int32_t mode, std::int32_t value = 0) {
        PropertyRequestRecord r;
        // Clears the whole record, including fields the helper does not set, so a nonzero limit,
        // count or form seen after a call was written by that call.
        std::memset(&r, 0, sizeof r);
        r.session = kOvDevCtrlSessionHandle;
        r.mode = mode;
        r.property.index = index;
        r.property.value = value;
        return r;
    }
    // The script stays installed after the call. A test that wants the fake's stored properties
    // must not use this helper or Set first, since Transact prefers a script to the store.
    DeviceControlResult Get(std::uint16_t index, const std::vector<std::uint8_t>& answer, PropertyRequestRecord& r) {
        camera.script = answer;
        r = Request(index, kOvDevCtrlMode_Get);
        return AccessDeviceProperty(r, &camera);
    }
    DeviceControlResult Set(std::uint16_t index, std::int32_t value) {
        // An engaged but empty script makes the fake accept any write. Without it the write would
        // be looked up in the property store, which is empty here, and come back as kGeneralError.
        camera.script = std::vector<std::uint8_t>{};
        PropertyRequestRecord r = Request(index, kOvDevCtrlMode_Set, value);
        return AccessDeviceProperty(r, &camera);
    }

    FakePropertyCamera camera;
};

}  // namespace

TEST_F(PropertyAccess, RefusesWithoutSessionOrBeyondTheTable) {
    PropertyRequestRecord r = Request(2, kOvDevCtrlMode_Get);
    EXPECT_EQ(AccessDeviceProperty(r, nullptr), 0x02F40249u);
    r.session = 2;
    EXPECT_EQ(AccessDeviceProperty(r, &camera), 0x02F40249u);
    // A fresh request brings back the valid session handle, so the different result code is due to
    // the index alone.
    r = Request(252, kOvDevCtrlMode_Get);
    EXPECT_EQ(AccessDeviceProperty(r, &camera), 0x02F40251u);
    EXPECT_TRUE(camera.log.empty());
}

TEST_F(PropertyAccess, SetsAreCheckedBeforeAnythingIsSent) {
    struct Case {
        std::uint16_t index;
        std::int32_t value;
        DeviceControlResult result;
    };
    const Case cases[] = {
        {2, 14, 0x02F40320},  // CompressionSetting 0..13
        {2, -1, 0x02F40320},
        {40, 15, 0x02F40320},                              // MovieScreenSize up to 14 after the patch
        {213, 50, 0x02F4031A},                             // BatteryLevel is read-only
        {prop::kExposureBiasCompensation, 7, 0x02F40327},  // not a third or a half
        {65, 4, 0x02F40327},                               // in range, but not listed
    };
    for (const Case& c : cases) {
        // Cleared per case, so a stray transaction is reported against the property that caused
        // it.
        camera.log.clear();
        EXPECT_EQ(Set(c.index, c.value), c.result) << c.index;
        EXPECT_TRUE(camera.log.empty()) << c.index;
    }
}

TEST_F(PropertyAccess, SetSendsTheEncodedValueWithTheCode) {
    // The module counts in sixths of a stop and the camera in thousandths: 8/6 is 1.333, sent as
    // 1333. That is 0x0535, low byte first 35 05.
    ASSERT_EQ(Set(prop::kExposureBiasCompensation, 8), 0u);
    ASSERT_EQ(camera.log.size(), 1u);
    EXPECT_EQ(camera.log[0].operation, ptp::op::kSetDevicePropValue);
    EXPECT_EQ(camera.log[0].parameter, 0x5010u);
    EXPECT_EQ(camera.log[0].sent, (std::vector<std::uint8_t>{0x35, 0x05}));  // INT16 1333

    camera.log.clear();
    // Module value 12 is first turned into its label, and the label is then sent as a PTP string.
    ASSERT_EQ(Set(0, 12), 0u);  // ImageSize
    EXPECT_EQ(camera.log[0].sent, std::vector<std::uint8_t>(PtpBytes().Str("3840x2160")));

    camera.log.clear();
    // 5 maps to camera code 0x8010 in this property's list, which goes out as the two bytes 10 80.
    ASSERT_EQ(Set(3, 5), 0u);  // WhiteBalance
    EXPECT_EQ(camera.log[0].sent, (std::vector<std::uint8_t>{0x10, 0x80}));

    camera.failWith = 0x1C002004;  // the camera's refusal comes back as it is
    EXPECT_EQ(Set(3, 5), 0x1C002004u);
    camera.failWith = 0x00002001;  // class 0 is success whatever its low bits
    EXPECT_EQ(Set(3, 5), 0u);
}

TEST_F(PropertyAccess, TransferStatusIsASessionFlag) {
    // Starting from 9 shows that the read really stores the flag's 1 in the record.
    PropertyRequestRecord r = Request(prop::kRawJpegTransferStatus, kOvDevCtrlMode_Get, 9);
    camera.propertyFlag = true;
    ASSERT_EQ(AccessDeviceProperty(r, &camera), 0u);
    EXPECT_EQ(r.property.value, 1);
    EXPECT_EQ(r.property.maximum, 1);
    // A value of 2 turns the flag off and 1 turns it on. The flag is true beforehand, so the
    // change is visible, and the empty log at the end shows that the camera is not asked.
    EXPECT_EQ(Set(prop::kRawJpegTransferStatus, 2), 0u);
    EXPECT_FALSE(camera.propertyFlag);
    EXPECT_EQ(Set(prop::kRawJpegTransferStatus, 1), 0u);
    EXPECT_TRUE(camera.propertyFlag);
    EXPECT_TRUE(camera.log.empty());
}

TEST_F(PropertyAccess, SaveMediaIsRememberedEvenWhenRefused) {
    camera.failWith = 0x02002002;
    EXPECT_EQ(Set(prop::kSaveMedia, 2), 0x02002002u);
    EXPECT_TRUE(camera.saveMedia);
    // failWith is still set, yet the range error comes back, so the limit check precedes the
    // transaction. The fake's flag holds only for 2, so its turning false shows that 3 was passed
    // on before the check.
    EXPECT_EQ(Set(prop::kSaveMedia, 3), 0x02F40320u);  // out of range, yet remembered
    EXPECT_FALSE(camera.saveMedia);
}

TEST_F(PropertyAccess, GetChoosesTheOperationAndBufferByProperty) {
    struct Case {
        std::uint16_t index;
        std::uint16_t operation;
        std::size_t buffer;
    };
    // Plain scalars are read by value into a buffer of exactly their width, 1 to 8 bytes. The
    // string at 25 gets 512 bytes, and properties read through their description get 1024.
    const Case cases[] = {
        {2, ptp::op::kGetDevicePropValue, 1},     {3, ptp::op::kGetDevicePropValue, 2},
        {220, ptp::op::kGetDevicePropValue, 4},   {40, ptp::op::kGetDevicePropValue, 8},
        {25, ptp::op::kGetDevicePropValue, 512},  {172, ptp::op::kGetDevicePropDesc, 1024},
        {42, ptp::op::kGetDevicePropDesc, 1024},  {117, ptp::op::kGetDevicePropDesc, 1024},
        {203, ptp::op::kGetDevicePropDesc, 1024},
    };
    for (const Case& c : cases) {
        camera.log.clear();
        PropertyRequestRecord r;
        // The empty answer may make the read fail, so its result is ignored; what counts is the
        // request that was logged.
        Get(c.index, {}, r);
        ASSERT_EQ(camera.log.size(), 1u) << c.index;
        EXPECT_EQ(camera.log[0].operation, c.operation) << c.index;
        EXPECT_EQ(camera.log[0].parameter, kBuiltInPropertyTable[c.index].code) << c.index;
        EXPECT_EQ(camera.log[0].bufferSize, c.buffer) << c.index;
    }
}

TEST_F(PropertyAccess, ReadValuesAreClampedToTheirLimits) {
    struct Case {
        std::uint16_t index;
        std::vector<std::uint8_t> answer;
        std::int32_t value;
    };
    // The limits follow the property's signedness. For 204, 0x80000000 is 2147483648 and lies
    // inside the unsigned limits, so it is not clamped; the same 32 bits in the signed value field
    // read as INT32_MIN. For 214, the byte 0x80 is -128 and is raised to -60.
    const Case cases[] = {
        {2, PtpBytes().U8(200), 13},                    // above 13
        {18, PtpBytes().U8(0), 1},                      // WBPresetNumber below 1
        {214, PtpBytes().U8(0x80), -60},                // INT8 -128 below -60
        {204, PtpBytes().U32(0x80000000), INT32_MIN},   // unsigned limits 0..0xFFFFFFFF
        {217, PtpBytes().U32(0x7FFFFFFF), 0x7FFFFFFF},  // kept as read
        {246, PtpBytes().U64(1000), 1000},
    };
    for (const Case& c : cases) {
        PropertyRequestRecord r;
        ASSERT_EQ(Get(c.index, c.answer, r), 0u) << c.index;
        EXPECT_EQ(r.property.value, c.value) << c.index;
        EXPECT_EQ(r.property.form, kFormValue);
    }
}

TEST_F(PropertyAccess, DecodingFailuresAndShortAnswers) {
    PropertyRequestRecord r;
    EXPECT_EQ(Get(39, PtpBytes().U32(100), r), 0x02F402DBu);            // no list entry for the camera value
    EXPECT_EQ(Get(39, PtpBytes().U16(6400), r), kPropAnswerTruncated);  // two of four bytes arrived
    camera.failWith = 0x05000000;
    EXPECT_EQ(Get(39, PtpBytes().U32(6400), r), 0x05000000u);
    // Must be reset, since failWith takes precedence over the script and would hide the answers
    // below.
    camera.failWith = 0;

    // Only the bytes the camera sent count, not the zeroed rest of the buffer.
    EXPECT_EQ(Get(25, {}, r), kPropAnswerTruncated);
    // A PTP string begins with its length, so a single 0 byte is a complete empty string, whereas
    // no bytes at all is a truncated answer.
    ASSERT_EQ(Get(25, PtpBytes().U8(0), r), 0u);  // an empty string
    EXPECT_EQ(r.property.list.textLength, 0);
    EXPECT_EQ(r.property.form, kFormString);
}

TEST_F(PropertyAccess, EnumeratedDescriptionsGoToTheSessionCache) {
    PropertyRequestRecord r;
    // Type 4 is UINT16, followed by the default, the current value, form 2 and an entry count of
    // 0. The empty enumeration is still reported as one entry, -1.
    ASSERT_EQ(Get(prop::kFNumber, PtpBytes().DescHead(0x5007, 4).U16(0xFFFF).U16(0xFFFF).U8(2).U16(0), r), 0u);
    EXPECT_EQ(r.property.count, 1);
    EXPECT_EQ(r.property.list.values[0], -1);
    ASSERT_EQ(
        Get(prop::kImageSize, PtpBytes().DescHead(0x5003, 0xFFFF).Str("6048x4024").Str("6048x4024").U8(2).U16(0), r),
        0u);
    ASSERT_EQ(Get(2, PtpBytes().U8(3), r), 0u);
    EXPECT_EQ(camera.cached, (std::vector<std::uint16_t>{prop::kFNumber}));  // neither sizes nor plain values
}

// Every property of the table, read, written and read back against a camera that describes its
// properties from their PTP types.
TEST_F(PropertyAccess, EveryPropertyReadsAndWritesAgainstAGenericCamera) {
    // Needs the lists from SetUp and no script, so that reads reach the stored values and writes
    // change them.
    camera.DescribeAllProperties();
    const std::vector<std::string> problems = WalkAllProperties(camera);
    // Each problem becomes its own non-fatal failure, so one run reports all the properties that
    // misbehave.
    for (const std::string& p : problems) ADD_FAILURE() << p;

    std::set<std::uint16_t> expected;
    for (const PropertyEntry& e : kBuiltInPropertyTable)
        if (e.form == kFormEnumeration && e.index != 0 && e.index != 1 && e.index != 146) expected.insert(e.index);
    // The cache gets an entry per description read, so a property read again appears twice;
    // comparing as sets ignores repeats and order. The picture sizes 0 and 1, and also 146, are
    // enumerations that must stay out of it.
    EXPECT_EQ(std::set<std::uint16_t>(camera.cached.begin(), camera.cached.end()), expected);

    // Entries without a code are left out because no transaction can name them. Equal totals mean
    // the walk sent as many writes as there are settable properties, so one that is dropped or
    // repeated changes the count.
    const std::size_t settable = std::count_if(kBuiltInPropertyTable.begin(), kBuiltInPropertyTable.end(),
                                               [](const PropertyEntry& e) { return e.settable && e.code != 0; });
    const std::size_t sets = std::count_if(camera.log.begin(), camera.log.end(),
                                           [](const auto& t) { return t.operation == ptp::op::kSetDevicePropValue; });
    EXPECT_EQ(sets, settable);
}
