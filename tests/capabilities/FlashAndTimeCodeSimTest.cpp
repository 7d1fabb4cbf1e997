// The wireless flash PIN code, the time-code origin, subject tracking and manual lens data on the
// real device control over the simulated camera: what reaches the camera, what comes back, and that
// the PIN code appears in no entry of the transport's log.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>

#include "PropertyFixture.h"
#include "ScriptedCamera.h"
#include "contracts/CapabilityIds.h"
#include "contracts/PtpCodes.h"
#include "tests/support/CameraControls.h"
#include "tests/support/SimCameraTest.h"

namespace ov::proptest {
namespace {

constexpr u32 kPin = kOvCapId_QKPINCode;
constexpr u32 kOrigin = kOvCapId_TimeCodeOrigin;
constexpr u32 kTracking = kOvCapId_TrackingAFArea;
constexpr u32 kLensData = kOvCapId_GetManualSettingLensData;

// Bench() only assembles the capabilities under test; each test opens its controls first and calls
// Create() itself. Trade() and the test bodies then act through the capabilities, while sim shows
// what arrived at the camera.
class FlashAndTimeCodeSim : public testsupport::SimCameraTest {
protected:
    void TearDown() override {
        bench_.reset();
        // The start values are global, so entries left here would carry over into the next test's
        // siblings.
        g_siblingStartValues.clear();
    }
    PropertyBench& Bench(testsupport::CameraControls& controls) {
        // Stored before the bench and its siblings are set up, so the siblings can start from
        // these values.
        g_siblingStartValues[kOvCapId_RecordTimeCodes] = 1;
        g_siblingStartValues[kOvCapId_LiveViewStatus] = 3;
        g_siblingStartValues[kOvCapId_FocusAreaMode] = 2;
        bench_ = std::make_unique<PropertyBench>(controls.source, static_cast<u32>(controls.id));
        bench_->WithEvents().WithSiblings({kOvCapId_SpotWBMode, kOvCapId_MovRecInCardStatus,
                                           kOvCapId_RecordTimeCodes, kOvCapId_LiveViewStatus,
                                           kOvCapId_LiveViewSelector, kOvCapId_MovieAfAreaMode,
                                           kOvCapId_FocusAreaMode});
        for (u32 id : {kPin, kOrigin, kTracking, kLensData}) bench_->With(ClassIdOf(id), id);
        return *bench_;
    }
    // Set and get both pass the record's address, so a get overwrites the caller's record. The
    // pointer is untyped: nothing here checks that Record is the type the capability expects.
    template <class Record>
    u32 Trade(u32 id, u32 command, Record& record) {
        return Operate(bench_->Find(id), command, kOvTARNDataType_GenericPtr, Ptr(&record));
    }
    // The host's transactions of that operation since the log was cleared.
    std::vector<OvSimLogEntry> Sent(u16 operation) {
        // Entries are copied in log order, so index 0 is the earliest matching transaction.
        std::vector<OvSimLogEntry> sent;
        for (const OvSimLogEntry& e : sim.Transactions()) {
            if (e.operation == operation) sent.push_back(e);
        }
        return sent;
    }

    std::unique_ptr<PropertyBench> bench_;
};

TEST_F(FlashAndTimeCodeSim, ThePinCodeReachesTheCameraAndNoLogEntryCarriesIt) {
    testsupport::CameraControls controls;
    // A fatal assertion inside Open() returns only from Open(); the wrapper makes the test stop as
    // well.
    ASSERT_NO_FATAL_FAILURE(controls.Open());
    ASSERT_TRUE(Bench(controls).Create()) << bench_->Object().error.GetCode() << " at " << std::hex << bench_->Object().error.Record().location << " " << bench_->Object().error.Record().extra;
    constexpr u32 kCode = 4711;
    // Cleared after Create(), so that traffic from building the capabilities cannot count towards
    // the single write expected below.
    sim.OvSimLogClear();
    ASSERT_EQ(kOvStep_Done, Operate(bench_->Find(kPin), kOvTARNCommand_CapSet, kOvTARNDataType_Unsigned, kCode));
    i64 held = 0;
    // Asks the simulated camera directly, past the capability, so a value merely kept on the host
    // side would not satisfy this.
    ASSERT_NE(0, sim.OvSimGetProperty(camera, ptp::dpc::kQKPINCode, &held));
    EXPECT_EQ(kCode, held);
    u32 read = 0;
    ASSERT_EQ(kOvStep_Done,
              Operate(bench_->Find(kPin), kOvTARNCommand_CapGet, kOvTARNDataType_UnsignedPtr, Ptr(&read)));
    EXPECT_EQ(kCode, read);

    // One set must cause exactly one property write; a repeated write would fail here.
    EXPECT_EQ(1u, Sent(ptp::op::kSetDevicePropValue).size());
    // Goes through the whole log, not just the property writes, and checks both request and
    // response parameters.
    for (const OvSimLogEntry& e : sim.Log()) {
        for (u32 p : e.params) EXPECT_NE(kCode, p) << "operation " << e.operation;
        for (u32 p : e.responseParams) EXPECT_NE(kCode, p) << "operation " << e.operation;
    }
}

TEST_F(FlashAndTimeCodeSim, TheOriginLensDataAndTrackingOnTheCamera) {
    testsupport::CameraControls controls;
    ASSERT_NO_FATAL_FAILURE(controls.Open());
    ASSERT_TRUE(Bench(controls).Create()) << bench_->Object().error.GetCode() << " at " << std::hex << bench_->Object().error.Record().location << " " << bench_->Object().error.Record().extra;

    // The origin: five elements in mode 1, the mode alone otherwise; each read back as written.
    sim.OvSimLogClear();
    TARNTimeCodeOriginRecord withFields{1, 4, 5, 6, 7};
    TARNTimeCodeOriginRecord modeOnly{2, 4, 5, 6, 7};
    TARNTimeCodeOriginRecord back{};
    ASSERT_EQ(kOvStep_Done, Trade(kOrigin, kOvTARNCommand_CapSet, withFields));
    ASSERT_EQ(kOvStep_Done, Trade(kOrigin, kOvTARNCommand_CapGet, back));
    EXPECT_EQ(0, std::memcmp(&withFields, &back, sizeof back));
    ASSERT_EQ(kOvStep_Done, Trade(kOrigin, kOvTARNCommand_CapSet, modeOnly));
    ASSERT_EQ(kOvStep_Done, Trade(kOrigin, kOvTARNCommand_CapGet, back));
    EXPECT_EQ(2, back.mode);
    // The first get left 4, 5, 6 and 7 in this record, so a zero sum shows that the second get
    // overwrote them.
    EXPECT_EQ(0u, back.field1 + back.field2 + back.field3 + back.field4);
    const std::vector<OvSimLogEntry> writes = Sent(ptp::op::kSetDevicePropValue);
    // Fatal because both entries are indexed next.
    ASSERT_EQ(2u, writes.size());
    // Four bytes of count plus one byte per element: 9 bytes in mode 1, 5 bytes when only the mode
    // is sent.
    EXPECT_EQ(4u + 5u, writes[0].dataLength) << "a count and five elements";
    EXPECT_EQ(4u + 1u, writes[1].dataLength);

    // Lens data: every lens is 88 bytes, one lens 12; the data call hands over what the query read.
    u8 buffer[100] = {};
    for (u32 lens : {0xFFFFFFFFu, 3u}) {
        SCOPED_TRACE(lens);
        // With size and address zero the call only reports the size needed.
        TARNManualLensDataRecord query{lens, 0, 0};
        ASSERT_EQ(kOvStep_Done, Trade(kLensData, kOvTARNCommand_CapGet, query));
        EXPECT_EQ(lens == 3 ? 12u : 88u, query.size);
        // The capacity passed in is 100, so getting 88 or 12 back shows that the call replaced it
        // with the real length.
        TARNManualLensDataRecord fetch{lens, sizeof buffer, HostAddress(buffer)};
        ASSERT_EQ(kOvStep_Done, Trade(kLensData, kOvTARNCommand_CapGet, fetch));
        EXPECT_EQ(query.size, fetch.size);
        u32 first = 0;
        // The buffer is shared by both passes; the 3 expected for one lens must replace the 20
        // left by the pass for all lenses.
        std::memcpy(&first, buffer, sizeof first);
        EXPECT_EQ(lens == 3 ? 3u : 20u, first);
    }

    // Tracking: the camera takes the start only in live view (not on here) and the end at any time.
    sim.OvSimLogClear();
    TARNTrackingAFAreaRecord start{1, -120, 340};
    TARNTrackingAFAreaRecord end{0, 0, 0};
    // The set fails, yet one start operation is expected in the log below: the refusal comes from
    // the camera, not from a check before sending.
    EXPECT_EQ(kOvStep_Failed, Trade(kTracking, kOvTARNCommand_CapSet, start));
    EXPECT_EQ(kOvStep_Done, Trade(kTracking, kOvTARNCommand_CapSet, end));
    const std::vector<OvSimLogEntry> starts = Sent(ptp::op::kStartTrackingAfArea);
    ASSERT_EQ(1u, starts.size());
    // Parameters are unsigned 32-bit words, so -120 travels as 4294967176.
    EXPECT_EQ(static_cast<u32>(-120), starts[0].params[0]);
    EXPECT_EQ(340u, starts[0].params[1]);
    EXPECT_EQ(1u, Sent(ptp::op::kEndTrackingAfArea).size());
}

}  // namespace
}  // namespace ov::proptest
