// The real module file with the simulated camera plugged in: a host opens the camera as a source,
// reads its capabilities and runs live view, checked against what the camera saw and served.
#include <gtest/gtest.h>
#include "contracts/CapabilityIds.h"
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "contracts/PtpCodes.h"
#include "contracts/TarnTypes.h"
#include "sim/SimControl.h"
#include "tests/framework/EntryHost.h"
#include "tests/support/CamletSimTest.h"

namespace ov::hosttest {
namespace {

constexpr std::uint64_t kHostRef = 0x5C;
// Listen registers this reference for source_, and EventSeen matches on it, so an event recorded
// under another reference never satisfies a check.
constexpr std::uint64_t kEventRef = 0xE7;

constexpr std::uint32_t kEventCapabilityChanged = 4;

// Each operation becomes four upper-case hex digits and a space, so 0x1002 gives "1002 ". That is
// five characters and the terminator, which fits the eight-byte buffer for every 16-bit value. The
// tests attach the text to their checks so that a failed order check shows the whole sequence.
std::string Hex(const std::vector<std::uint16_t>& ops) {
    std::string s;
    char b[8];
    for (auto op : ops) {
        std::snprintf(b, sizeof b, "%04X ", op);
        s += b;
    }
    return s;
}

class SourceLiveViewCameraTest : public testsupport::CamletSimTest {
protected:
    SourceLiveViewCameraTest() : CamletSimTest(kHostRef) {}
    // The source is left closed here, so a test can clear the log or change a camera property
    // before it calls OpenSource. Each step is wrapped because a fatal failure inside a helper
    // returns from that helper alone; without the wrapper the setup would carry on with a
    // half-built fixture.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(CamletSimTest::SetUp());
        ASSERT_NO_FATAL_FAILURE(AddCamera());
        ASSERT_NO_FATAL_FAILURE(OpenModule());
        ASSERT_NO_FATAL_FAILURE(OnlyCamera(&sourceId_));
    }
    // The source is opened first because Listen works on the source_ record that OpenCamera fills.
    void OpenSource() {
        ASSERT_NO_FATAL_FAILURE(OpenCamera(sourceId_, 0x50C));
        ASSERT_NO_FATAL_FAILURE(Listen(&source_, kEventRef));
    }
    // The operations the camera logged, in order.
    std::vector<std::uint16_t> Operations() {
        std::vector<std::uint16_t> ops;
        for (const auto& e : sim_.Log()) ops.push_back(e.operation);
        return ops;
    }
    std::int32_t Get(std::uint32_t cap, std::uint32_t dataType, void* data) {
        return Entry(&source_, kOvTARNCommand_CapGet, cap, dataType, Ptr(data));
    }
    // The start value 0xDEAD matches none of the values the tests expect, so a command that
    // answers success without writing its result still fails the caller's comparison.
    std::uint32_t GetU32(std::uint32_t cap) {
        std::uint32_t v = 0xDEAD;
        EXPECT_EQ(Get(cap, kOvTARNDataType_UnsignedPtr, &v), 0) << std::hex << cap;
        return v;
    }
    // The value travels in the data argument itself, with the plain Unsigned type, whereas Get
    // passes the address of a variable.
    std::int32_t SetStatus(std::uint32_t value) {
        return Entry(&source_, kOvTARNCommand_CapSet, kOvCapId_LiveViewStatus, kOvTARNDataType_Unsigned, value);
    }
    // The whole of g_events is searched and nothing is cleared here, so a matching event from any
    // earlier moment of the test counts as well.
    bool EventSeen(std::uint32_t event, std::uint64_t data) {
        return std::any_of(g_events.begin(), g_events.end(), [&](const Event& e) {
            return e.hostRef == kEventRef && e.event == event && e.data == data;
        });
    }
    // Count and infos are asked for again on every call, so the operations mask is the one in
    // force now; the live-view test relies on this to see GetArray appear. An unlisted capability
    // records a failure and yields a zeroed record, so the caller's further checks still run.
    TARNCapInfoRecord Info(std::uint32_t cap) {
        std::uint32_t count = 0;
        EXPECT_EQ(Entry(&source_, kOvTARNCommand_GetCapCount, 0, kOvTARNDataType_UnsignedPtr, Ptr(&count)), 0);
        std::vector<TARNCapInfoRecord> infos(count);
        EXPECT_EQ(Entry(&source_, kOvTARNCommand_GetCapInfo, count, kOvTARNDataType_CapInfoPtr, Ptr(infos.data())), 0);
        for (const auto& i : infos)
            if (i.capId == cap) return i;
        ADD_FAILURE() << "no capability " << std::hex << cap;
        return {};
    }
    // Polls the source until no step is left pending, as a host's idle loop does.
    void Step(int times = 3) {
        // The number of steps is fixed and their answers are dropped, so a step that fails shows
        // up only in the checks made afterwards.
        for (int i = 0; i < times; ++i) Entry(&source_, kOvTARNCommand_Async, 0, 0, 0);
    }

    std::uint32_t sourceId_ = 0;
};

TEST_F(SourceLiveViewCameraTest, OpenRunsTheSessionSequenceAndTheCapabilitiesInitialReads) {
    // Listing the camera in SetUp can leave traffic in the log. Clearing it makes index 0 the
    // first transaction of the open itself.
    sim_.OvSimLogClear();
    ASSERT_NO_FATAL_FAILURE(OpenSource());
    EXPECT_EQ(source_.objectType, kOvTARNObjectType_Source);
    EXPECT_EQ(source_.objectId, sourceId_);
    const std::vector<OvSimLogEntry> log = sim_.Log();
    const std::vector<std::uint16_t> ops = Operations();
    SCOPED_TRACE(Hex(ops));
    // Fatal, because the checks below index up to element 2 and a shorter log would be read past
    // its end. Both vectors hold the same log, so ops[2] and log[2] are the same transaction.
    ASSERT_GE(ops.size(), 4u);
    // Session, identity check, remote control on the first session.
    EXPECT_EQ(ops[0], ov::ptp::op::kOpenSession);
    EXPECT_EQ(ops[1], ov::ptp::op::kGetDeviceInfo);
    EXPECT_EQ(ops[2], ov::ptp::op::kSetControlMode);
    EXPECT_EQ(log[2].params[0], 1u);
    // The live-view block size comes from the camera while the picture capability sizes its buffer.
    EXPECT_NE(std::find(ops.begin(), ops.end(), ov::ptp::op::kGetLiveViewCompressedSize), ops.end());
    // No live view is started by opening.
    EXPECT_EQ(std::find(ops.begin(), ops.end(), ov::ptp::op::kStartLiveView), ops.end());
}

TEST_F(SourceLiveViewCameraTest, CapabilitiesAnswerTheirInfosAndTheCamerasValues) {
    ASSERT_NO_FATAL_FAILURE(OpenSource());
    std::uint32_t count = 0;
    ASSERT_EQ(Entry(&source_, kOvTARNCommand_GetCapCount, 0, kOvTARNDataType_UnsignedPtr, Ptr(&count)), 0);
    std::vector<TARNCapInfoRecord> infos(count);
    ASSERT_EQ(Entry(&source_, kOvTARNCommand_GetCapInfo, count, kOvTARNDataType_CapInfoPtr, Ptr(infos.data())), 0);
    std::vector<std::uint32_t> ids;
    for (const auto& i : infos) ids.push_back(i.capId);
    // Only the set of ids matters, not the order the source lists them in; the expected list is
    // therefore kept ascending. The comparison is exact, so a capability added to the source must
    // be added there too.
    std::sort(ids.begin(), ids.end());
    const std::vector<std::uint32_t> expected = {2,  3,      6,      7,      9,      11,     12,
                                                 49, 0x81D7, 0x823E, 0x8247, 0x825E, 0x8353, 0x8517};
    EXPECT_EQ(ids, expected);

    struct InfoRow {
        std::uint32_t cap, type, visibility, operations;
        const char* text;
    };
    // The operations masks are compared whole, so a gained or lost bit fails the row. The picture
    // row holds only before live view runs: once a picture is ready, the next test expects the
    // GetArray bit in the same mask.
    const InfoRow rows[] = {
        {kOvCapId_LiveViewStatus, kOvTARNCapType_Unsigned, 4, 0x16, "Live View Status"},
        {kOvCapId_GetLiveViewImage, kOvTARNCapType_Array, 5, 0x02, "Get Live View Image"},  // GetArray not yet
        {kOvCapId_LiveViewProhibit, kOvTARNCapType_Unsigned, 4, 0x02, "Live View Prohibit"},
        {kOvCapId_LiveViewImageSize, kOvTARNCapType_Enum, 4, 0x0E, "Live View Image Size"},
        {kOvCapId_LiveViewImageStatus, kOvTARNCapType_Enum, 4, 0x0A, "LiveViewImageStatus"},
    };
    for (const InfoRow& row : rows) {
        SCOPED_TRACE(row.text);
        const TARNCapInfoRecord info = Info(row.cap);
        EXPECT_EQ(info.capType, row.type);
        EXPECT_EQ(info.visibility, row.visibility);
        EXPECT_EQ(info.operations, row.operations);
        EXPECT_STREQ(info.description, row.text);
    }

    char text[256] = {};
    ASSERT_EQ(Get(9, kOvTARNDataType_StringPtr, text), 0);
    EXPECT_STREQ(text, "PLV10");  // the identity the camera was listed with
    ASSERT_EQ(Get(11, kOvTARNDataType_StringPtr, text), 0);
    EXPECT_STREQ(text, "USB");
    EXPECT_EQ(GetU32(12), 13u);
    EXPECT_EQ(GetU32(kOvCapId_LiveViewStatus), 0u);
    EXPECT_EQ(GetU32(kOvCapId_LiveViewProhibit), 0u);

    // The picture size list 1, 2, 3, the camera at 3 once the module opened it.
    TARNEnumRecord sizes{};
    ASSERT_EQ(Get(kOvCapId_LiveViewImageSize, kOvTARNDataType_EnumPtr, &sizes), 0);
    EXPECT_EQ(sizes.elementCount, 3u);
    // The index counts from zero: in the list 1, 2, 3 the value 3 sits at index 2.
    EXPECT_EQ(sizes.currentIndex, 2u);

    // The picture's header: bytes, as many as the camera's live-view block.
    TARNArrayRecord header{};
    // A plain get fills in the description of the array while data is still null; the bytes
    // themselves come with CapGetArray, once the host has supplied a buffer.
    ASSERT_EQ(Get(kOvCapId_GetLiveViewImage, kOvTARNDataType_ArrayPtr, &header), 0);
    EXPECT_EQ(header.elementKind, kOvTARNArrayElement_Byte);
    EXPECT_EQ(header.elementSize, 1u);
    EXPECT_GT(header.elementCount, 384u);
    EXPECT_EQ(header.dimension1, header.elementCount);
}

TEST_F(SourceLiveViewCameraTest, LiveViewStartsDeliversTheCamerasBlockAndStops) {
    ASSERT_NO_FATAL_FAILURE(OpenSource());
    sim_.OvSimLogClear();
    ASSERT_EQ(SetStatus(3), 0);
    std::vector<std::uint16_t> ops = Operations();
    {
        SCOPED_TRACE(Hex(ops));
        auto ready = std::find(ops.begin(), ops.end(), ov::ptp::op::kDeviceReady);
        auto start = std::find(ops.begin(), ops.end(), ov::ptp::op::kStartLiveView);
        ASSERT_NE(start, ops.end());
        // This also catches a missing readiness question: ready is then ops.end(), which lies
        // after start, and the comparison fails.
        EXPECT_LT(ready, start) << "readiness before the start";
    }
    OvSimCameraState state{};
    // The state comes from the simulator, not the module, so the module's own answer below is
    // checked against what really happened on the camera.
    ASSERT_TRUE(sim_.OvSimGetCameraState(camera_, &state));
    EXPECT_EQ(state.liveViewOn, 1u);
    EXPECT_EQ(GetU32(kOvCapId_LiveViewStatus), 3u);

    // The camera reports a picture ready: the picture capability opens its array and says so.
    Step();
    EXPECT_TRUE(EventSeen(kEventCapabilityChanged, kOvCapId_GetLiveViewImage));
    EXPECT_NE(Info(kOvCapId_GetLiveViewImage).operations & kOvTARNCapOperation_GetArray, 0u);

    TARNArrayRecord header{};
    ASSERT_EQ(Get(kOvCapId_GetLiveViewImage, kOvTARNDataType_ArrayPtr, &header), 0);
    const std::uint32_t blockSize = header.elementCount;
    // The 16 extra bytes keep the fill value 0xCC unless the module writes beyond the block; the
    // first of them, host[blockSize], is checked below.
    std::vector<std::uint8_t> host(blockSize + 16, 0xCC);
    header.data = host.data();
    // The image operation looked up below must then have been logged after this point, which ties
    // the bytes in the buffer to this fetch.
    sim_.OvSimLogClear();
    ASSERT_EQ(
        Entry(&source_, kOvTARNCommand_CapGetArray, kOvCapId_GetLiveViewImage, kOvTARNDataType_ArrayPtr, Ptr(&header)),
        0);
    // Exactly the block the camera served, big-endian header first, nothing past it.
    const std::vector<OvSimLogEntry> log = sim_.Log();
    auto served = std::find_if(log.begin(), log.end(),
                               [](const OvSimLogEntry& e) { return e.operation == ov::ptp::op::kGetLiveViewImageEx; });
    ASSERT_NE(served, log.end());
    // Bytes 4 to 7 hold the length with the highest byte first: 00 01 20 00 reads as 0x12000, or
    // 73728. The bytes are widened to unsigned before the shift, since a byte of 0x80 or more
    // shifted by 24 as a signed int would not fit.
    const std::uint32_t length =
        (std::uint32_t{host[4]} << 24) | (std::uint32_t{host[5]} << 16) | (std::uint32_t{host[6]} << 8) | host[7];
    EXPECT_EQ(host[0], 0x00);
    EXPECT_EQ(host[1], 0x01);
    EXPECT_EQ(length, served->dataTransferred);
    EXPECT_LE(served->dataTransferred, blockSize);
    EXPECT_EQ(host[blockSize], 0xCC);
    const std::uint32_t jpegOffset =
        (std::uint32_t{host[8]} << 24) | (std::uint32_t{host[9]} << 16) | (std::uint32_t{host[10]} << 8) | host[11];
    // The offset comes out of the received data and is used as an index next, so a value outside
    // the block has to end the test here.
    ASSERT_LT(jpegOffset + 1, blockSize);
    // FF D8 is the marker every JPEG stream starts with, so the offset in the header really leads
    // to the picture.
    EXPECT_EQ(host[jpegOffset], 0xFF);
    EXPECT_EQ(host[jpegOffset + 1], 0xD8);

    // Values other than 0 and 3 are refused before the camera.
    for (std::uint32_t value : {1u, 2u, 4u, 7u}) {
        SCOPED_TRACE(value);
        // Cleared for each value, so the zero count below speaks for that one refusal. Live view
        // is still on from the earlier SetStatus(3).
        sim_.OvSimLogClear();
        EXPECT_EQ(SetStatus(value), -125);
        EXPECT_EQ(sim_.OvSimLogCount(), 0u);
    }

    ASSERT_EQ(SetStatus(0), 0);
    ASSERT_TRUE(sim_.OvSimGetCameraState(camera_, &state));
    EXPECT_EQ(state.liveViewOn, 0u);
    EXPECT_EQ(GetU32(kOvCapId_LiveViewStatus), 0u);
}

TEST_F(SourceLiveViewCameraTest, ACameraThatForbidsLiveViewAnswers178) {
    // The camera's status bits, read as the session opens, say it refuses live view now.
    ASSERT_TRUE(sim_.OvSimSetProperty(camera_, ov::ptp::dpc::kDeviceStatus, 0x800));
    ASSERT_NO_FATAL_FAILURE(OpenSource());
    sim_.OvSimLogClear();
    // The value 3 is a valid one, so the answer is 178 for the camera's present state and not the
    // -125 given for a bad value.
    EXPECT_EQ(SetStatus(3), 178);
    const std::vector<std::uint16_t> ops = Operations();
    EXPECT_EQ(std::find(ops.begin(), ops.end(), ov::ptp::op::kStartLiveView), ops.end()) << Hex(ops);
    OvSimCameraState state{};
    ASSERT_TRUE(sim_.OvSimGetCameraState(camera_, &state));
    EXPECT_EQ(state.liveViewOn, 0u);
}

TEST_F(SourceLiveViewCameraTest, AnUnknownSourceIdAnswers142AndTheLastCloseEndsControl) {
    // A record of its own keeps the failed open away from source_, which OpenSource needs next.
    TARNObjectRecord stranger = BlankRecord(0x51);
    EXPECT_EQ(Entry(&moduleRecord_, kOvTARNCommand_Open, sourceId_ + 1000, kOvTARNDataType_ObjectPtr, Ptr(&stranger)),
              142);

    ASSERT_NO_FATAL_FAILURE(OpenSource());
    // Drops the traffic of the open, so ops[0] is the first transaction of the close.
    sim_.OvSimLogClear();
    ASSERT_EQ(Entry(&source_, kOvTARNCommand_Close, 0, 0, 0), 0);
    const std::vector<OvSimLogEntry> log = sim_.Log();
    std::vector<std::uint16_t> ops;
    for (const auto& e : log) ops.push_back(e.operation);
    SCOPED_TRACE(Hex(ops));
    ASSERT_GE(ops.size(), 3u);
    EXPECT_EQ(ops[0], ov::ptp::op::kChangeMonitorOff);
    EXPECT_EQ(ops[1], ov::ptp::op::kSetDevicePropValue);
    EXPECT_EQ(ops[2], ov::ptp::op::kSetControlMode);
    // Opening sent the same operation with 1; the 0 here hands control back.
    EXPECT_EQ(log[2].params[0], 0u);
    OvSimCameraState state{};
    ASSERT_TRUE(sim_.OvSimGetCameraState(camera_, &state));
    // The module object is still open at this point, so closing the source alone has to end the
    // camera's session.
    EXPECT_EQ(state.openSessions, 0u);
}

}  // namespace
}  // namespace ov::hosttest
