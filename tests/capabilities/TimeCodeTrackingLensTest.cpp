// The time-code origin, subject tracking, manual lens data and the two movie AF ranges on the
// scripted device control: the records as the host trades them, the elements and commands the
// camera gets, the availability chains, and camera answers that cannot be believed.
#include <gtest/gtest.h>

#include <cstring>

#include "ScriptedClassTest.h"
#include "contracts/CapabilityIds.h"
#include "contracts/ErrorKinds.h"
#include "framework/capability/CapabilityEvents.h"
#include "framework/interfaces/IOvTransGeneric.h"

namespace ov::proptest {
namespace {

constexpr u32 kOrigin = kOvCapId_TimeCodeOrigin;
constexpr u32 kTracking = kOvCapId_TrackingAFArea;
constexpr u32 kLensData = kOvCapId_GetManualSettingLensData;
constexpr u32 kAfSpeed = kOvCapId_MovieAfSpeed;
constexpr u32 kAfSensitivity = kOvCapId_MovieAfTrackingSensitivity;

constexpr u32 kSpot = kOvCapId_SpotWBMode;
constexpr u32 kRecording = kOvCapId_MovRecInCardStatus;
constexpr u32 kTimeCodes = kOvCapId_RecordTimeCodes;
constexpr u32 kLiveView = kOvCapId_LiveViewStatus;
constexpr u32 kSelector = kOvCapId_LiveViewSelector;
constexpr u32 kMovieAfArea = kOvCapId_MovieAfAreaMode;
constexpr u32 kFocusArea = kOvCapId_FocusAreaMode;

// Which event tells of a withdrawn Set depends on the class: the origin sends 267, the two movie
// AF ranges send 4.
constexpr u32 k4 = kOvCapEvent_DescriptionChanged;
constexpr u32 k267 = kOvCapEvent_AvailabilityChanged;

// The origin's operations name the camera beside the record.
testsupport::DeviceKey OriginCall(u16 position) {
    // The key joins the operation to the position, whereas lens data and the AF ranges are
    // scripted by their slot alone. An origin handler registered without the operation would use a
    // different key.
    return testsupport::DeviceKey(testsupport::DeviceOp::CallWrapperForDevice, position);
}

// Plays the camera for the tests below. The origin's answer is built from elements_ and settable_
// at each read, so a test changes the camera by assigning to them; writes are accepted without
// touching either, and are checked through the recorded calls.
class TimeCodeTrackingLens : public ScriptedClassTest {
protected:
    void SetUp() override {
        ScriptedClassTest::SetUp();
        control_->Answer(OriginCall(GetSlotOf(kOrigin)), [this](DeviceValueRecord& r) {
            r.array.firstCount = static_cast<i32>(elements_.size());
            std::copy(elements_.begin(), elements_.end(), r.array.first);
            // The camera's own permission travels with the elements, so one read can change the
            // record, the availability or both.
            r.array.flag = settable_;
        });
        control_->On(OriginCall(SetSlotOf(kOrigin)), [](testsupport::DeviceCall&) { return true; });
        control_->On(GetSlotOf(kLensData), [this](testsupport::DeviceCall& call) {
            DeviceValueRecord& r = *call.liveRecord;
            // Byte i holds i + 1, so a copied buffer shows both where it starts and how far it
            // reaches: for 88 bytes the first is 1 and the last is 88.
            for (i32 i = 0; i < r.data.length; ++i) static_cast<u8*>(r.data.data)[i] = static_cast<u8>(i + 1);
            return true;
        });
    }
    // The start values go in before the bench is built and are chosen so that the origin and
    // tracking begin settable: time codes on, live view 3, focus area 2. Callers still have to
    // call Create, which the tests check themselves.
    PropertyBench& AllBench() {
        g_siblingStartValues[kTimeCodes] = 1;
        g_siblingStartValues[kLiveView] = 3;
        g_siblingStartValues[kFocusArea] = 2;
        return Bench({kOrigin, kTracking, kLensData, kAfSpeed, kAfSensitivity},
                     {kSpot, kRecording, kTimeCodes, kLiveView, kSelector, kMovieAfArea, kFocusArea});
    }
    bool Settable(u32 id) { return (Operations(Cap(id)) & kOvTARNCapOperation_Set) != 0; }
    // Hands over the record's address as generic data, so an answer is written straight into the
    // caller's record, and fields filled in beforehand show whether they were overwritten.
    template <class Record>
    u32 Trade(u32 id, u32 command, Record& record) {
        return Operate(Cap(id), command, kOvTARNDataType_GenericPtr, Ptr(&record));
    }
    // The elements of the origin writes, in order.
    std::vector<std::vector<i32>> OriginWrites() const {
        std::vector<std::vector<i32>> writes;
        for (const auto& call : control_->calls) {
            // The reads use the same operation as the writes, so the position has to be compared
            // as well to keep only the writes.
            if (call.op != testsupport::DeviceOp::CallWrapperForDevice || call.code != SetSlotOf(kOrigin)) continue;
            EXPECT_EQ(7, call.deviceId) << "the camera named beside the record";
            // Takes just the counted elements, which makes a short write visible: mode 2 gives {2}
            // and not five numbers.
            writes.emplace_back(call.record.array.first, call.record.array.first + call.record.array.firstCount);
        }
        return writes;
    }

    // The mode comes first, followed by field1 to field4; the start value is mode 1, where the
    // fields count.
    std::vector<i32> elements_{1, 10, 20, 30, 0x12345678};
    u8 settable_ = 1;
};

TEST_F(TimeCodeTrackingLens, TheFactoryBuildsEachWhichDescribesItself) {
    ASSERT_TRUE(AllBench().Create()) << bench_->Object().error.GetCode();
    const CapInfoRow rows[] = {
        {kOrigin, kOvTARNCapType_Generic, 4, 22, "TimeCodeOrigin"},
        {kTracking, kOvTARNCapType_Generic, 4, 4, "TrackingAfArea"},
        {kAfSpeed, kOvTARNCapType_Range, 4, 6, "MovieAfSpeed"},
        {kAfSensitivity, kOvTARNCapType_Range, 4, 6, "MovieAfTrackingSensitivity"},
        {kLensData, kOvTARNCapType_Generic, 4, 2, "GetManualSettingLensData"},
    };
    for (const CapInfoRow& row : rows) ExpectCapInfo(Cap(row.id), row);
    EXPECT_TRUE(QueryRef<IOvTransGenericEx>(Cap(kOrigin), kOvIID_TransGenericEx)) << "the camera's re-read";
}

// Mode 1 carries four fields in both directions. In another mode only the mode is traded: {3, 10,
// 20, 30, 40} reads as mode 3 with zero fields, and a Set of {2, 4, 5, 6, 700} sends the single
// element 2.
TEST_F(TimeCodeTrackingLens, TheOriginSendsItsFieldsOnlyInMode1AndReadsThemOnlyThen) {
    ASSERT_TRUE(AllBench().Create());
    TARNTimeCodeOriginRecord origin{};
    ASSERT_EQ(kOvStep_Done, Trade(kOrigin, kOvTARNCommand_CapGet, origin));
    EXPECT_EQ(1, origin.mode);
    EXPECT_EQ(30, origin.field3);
    EXPECT_EQ(0x12345678u, origin.field4);

    elements_ = {3, 10, 20, 30, 40};
    ASSERT_EQ(kOvStep_Done, Trade(kOrigin, kOvTARNCommand_CapGet, origin));
    EXPECT_EQ(3, origin.mode);
    // The record still held the fields of the mode 1 read, so a zero sum proves that they were
    // cleared and not just left alone.
    EXPECT_EQ(0u, origin.field1 + origin.field2 + origin.field3 + origin.field4) << "fields count only in mode 1";

    // Forgets the earlier reads, so that the list compared below starts with the first Set.
    control_->calls.clear();
    TARNTimeCodeOriginRecord withFields{1, 4, 5, 6, 700};
    TARNTimeCodeOriginRecord other{2, 4, 5, 6, 700};
    ASSERT_EQ(kOvStep_Done, Trade(kOrigin, kOvTARNCommand_CapSet, withFields));
    ASSERT_EQ(kOvStep_Done, Trade(kOrigin, kOvTARNCommand_CapSet, other));
    EXPECT_EQ((std::vector<std::vector<i32>>{{1, 4, 5, 6, 700}, {2}}), OriginWrites());

    // Filled with nines so that each field has to be overwritten; the default is mode 2 without
    // fields.
    TARNTimeCodeOriginRecord fallback{9, 9, 9, 9, 9};
    ASSERT_EQ(kOvStep_Done, Trade(kOrigin, kOvTARNCommand_CapGetDefault, fallback));
    EXPECT_EQ(2, fallback.mode);
    EXPECT_EQ(0u, fallback.field1 + fallback.field2 + fallback.field3 + fallback.field4);

    // The stored record as the host reads it back; a 7-byte buffer is too small and stays untouched.
    OvRef<IOvTransGeneric> generic = QueryRef<IOvTransGeneric>(Cap(kOrigin), kOvIID_TransGeneric);
    u32 size = 0;
    // A null buffer asks for the size only. The 8 it gives is what the host must offer, so the 7
    // tried next is one byte short.
    ASSERT_TRUE(generic->GetData(nullptr, &size));
    EXPECT_EQ(8u, size);
    u8 small[8] = {};
    size = 7;
    EXPECT_FALSE(generic->GetData(small, &size));
    EXPECT_EQ(kOvErrorKind_SizeMismatch, ErrorKind(Cap(kOrigin)));
    EXPECT_EQ(0, small[0]);
}

TEST_F(TimeCodeTrackingLens, AnOriginAnswerTooShortForItsModeIsRefusedAndTheRecordKept) {
    ASSERT_TRUE(AllBench().Create());
    // Mode 1 needs all five elements, so both four and one are too few and are refused as a bad
    // value.
    for (const std::vector<i32>& answer : {std::vector<i32>{1, 2, 3, 4}, std::vector<i32>{1}}) {
        elements_ = answer;
        TARNTimeCodeOriginRecord origin{};
        EXPECT_EQ(kOvStep_Failed, Trade(kOrigin, kOvTARNCommand_CapGet, origin)) << answer.size();
        EXPECT_EQ(kOvErrorKind_BadValue, ErrorKind(Cap(kOrigin)));
    }
    // No element at all is no origin.
    elements_.clear();
    // An empty answer succeeds, unlike a short one. The sevens show that the record is really
    // filled, with mode 0 and zero fields.
    TARNTimeCodeOriginRecord none{7, 7, 7, 7, 7};
    ASSERT_EQ(kOvStep_Done, Trade(kOrigin, kOvTARNCommand_CapGet, none));
    EXPECT_EQ(0, none.mode);
    EXPECT_EQ(0u, none.field4);
    // A count beyond what the answer holds is not believed either.
    control_->Answer(OriginCall(GetSlotOf(kOrigin)), [](DeviceValueRecord& r) {
        // Mode 2 has no fields that could be missing, so the refusal can only be due to the count
        // of 1000.
        r.array.firstCount = 1000;
        r.array.first[0] = 2;
    });
    EXPECT_FALSE(QueryRef<IOvTransGenericEx>(Cap(kOrigin), kOvIID_TransGenericEx)->UpdateFromDevice());
    EXPECT_EQ(kOvErrorKind_BadValue, ErrorKind(Cap(kOrigin)));
}

TEST_F(TimeCodeTrackingLens, TheOriginFollowsTheTimeCodeChainAndTheCamerasFlag) {
    ASSERT_TRUE(AllBench().Create());
    ASSERT_TRUE(Settable(kOrigin));
    struct Case {
        u32 sibling;
        i32 refusing;
        i32 allowing;
    };
    // Each sibling is moved to its refusing value and back while the other two allow, so each is
    // shown to be enough on its own to withdraw Set.
    for (const Case& c : {Case{kTimeCodes, 0, 1}, Case{kSpot, 1, 0}, Case{kRecording, 1, 0}}) {
        bench_->TakeEvents();
        bench_->Sibling(c.sibling).Push(c.refusing);
        EXPECT_FALSE(Settable(kOrigin));
        // A mode 2 record is complete without its fields, so the refusal comes from the
        // availability and not from the record.
        TARNTimeCodeOriginRecord origin{2, 0, 0, 0, 0};
        EXPECT_EQ(kOvStep_Failed, Trade(kOrigin, kOvTARNCommand_CapSet, origin));
        EXPECT_EQ(kOvErrorKind_NotPermitted, ErrorKind(Cap(kOrigin)));
        bench_->Sibling(c.sibling).Push(c.allowing);
        EXPECT_TRUE(Settable(kOrigin));
        // One event for the withdrawal and one for the return. The list is filtered because the
        // same siblings also govern other capabilities on this bench, which send events of their
        // own.
        EXPECT_EQ((Events{{k267, kOrigin}, {k267, kOrigin}}), EventsOf(bench_->TakeEvents(), kOrigin));
    }

    // The camera's change: only the flag moved, 267; a new record, 4 and its observers told.
    Watch(kOrigin);
    OvRef<IOvTransGenericEx> origin = QueryRef<IOvTransGenericEx>(Cap(kOrigin), kOvIID_TransGenericEx);
    settable_ = 0;
    // The elements are those already held, so the update finds only the flag different and the
    // watchers of the value hear nothing.
    ASSERT_TRUE(origin->UpdateFromDevice());
    EXPECT_EQ((Events{{k267, kOrigin}}), bench_->TakeEvents());
    EXPECT_TRUE(notices_.ids.empty());
    elements_ = {1, 10, 20, 31, 0x12345678};
    // Only field3 differs, 31 instead of 30, and that is enough for event 4 and a notice.
    ASSERT_TRUE(origin->UpdateFromDevice());
    EXPECT_EQ((Events{{k4, kOrigin}}), bench_->TakeEvents());
    EXPECT_EQ((std::vector<u32>{kOrigin}), notices_.ids);
    elements_ = {5, 1};
    ASSERT_TRUE(origin->UpdateFromDevice());
    elements_ = {5, 2};
    ASSERT_TRUE(origin->UpdateFromDevice());
    // Two updates, one event: going from mode 1 to mode 5 is a change, but {5, 1} and {5, 2} both
    // come down to mode 5 with no fields.
    EXPECT_EQ((Events{{k4, kOrigin}}), bench_->TakeEvents()) << "outside mode 1 the further elements do not count";
}

// The action in the record picks the camera command: 1 starts tracking and passes the two
// coordinates as parameters, 0 ends it. Each Set makes exactly one camera call.
TEST_F(TimeCodeTrackingLens, TrackingStartsAndEndsWithTheCamerasCommands) {
    ASSERT_TRUE(AllBench().Create());
    ASSERT_TRUE(Settable(kTracking));
    control_->calls.clear();
    TARNTrackingAFAreaRecord start{1, -120, 340};
    TARNTrackingAFAreaRecord end{0, 5, 6};
    ASSERT_EQ(kOvStep_Done, Trade(kTracking, kOvTARNCommand_CapSet, start));
    ASSERT_EQ(kOvStep_Done, Trade(kTracking, kOvTARNCommand_CapSet, end));
    ASSERT_EQ(2u, control_->calls.size());
    EXPECT_EQ(Position(CameraCommand::StartTrackingAFArea), control_->calls[0].code);
    EXPECT_EQ(-120, control_->calls[0].record.param1);
    EXPECT_EQ(340, control_->calls[0].record.param2);
    EXPECT_EQ(Position(CameraCommand::EndTrackingAFArea), control_->calls[1].code);

    // Another action, command or data type: refused without the camera.
    TARNTrackingAFAreaRecord other{2, 0, 0};
    EXPECT_EQ(kOvStep_Failed, Trade(kTracking, kOvTARNCommand_CapSet, other));
    EXPECT_EQ(kOvStep_Failed, Trade(kTracking, kOvTARNCommand_CapGet, start));
    EXPECT_EQ(kOvErrorKind_NotPermitted, ErrorKind(Cap(kTracking)));
    EXPECT_EQ(kOvStep_Failed, Operate(Cap(kTracking), kOvTARNCommand_CapSet, kOvTARNDataType_Unsigned, 1));
    EXPECT_EQ(kOvErrorKind_WrongDataType, ErrorKind(Cap(kTracking)));
    // Still the two calls from the start and the end, so none of the three refusals reached the
    // camera.
    EXPECT_EQ(2u, control_->calls.size());
}

TEST_F(TimeCodeTrackingLens, ARecordTheHostDidNotGiveIsRefusedWithKind3AndTheCameraLeftAlone) {
    ASSERT_TRUE(AllBench().Create());
    // Makes sure that Set is on offer; otherwise tracking could be refused for its availability
    // before the missing record mattered.
    ASSERT_TRUE(Settable(kTracking));
    struct Case {
        u32 id;
        u32 command;
    };
    const Case cases[] = {
        {kTracking, kOvTARNCommand_CapSet},         {kOrigin, kOvTARNCommand_CapGet},
        {kOrigin, kOvTARNCommand_CapSet},           {kOrigin, kOvTARNCommand_CapGetDefault},
        {kLensData, kOvTARNCommand_CapGet},
    };
    control_->calls.clear();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.id << " command " << c.command);
        // The 0 stands where the record's address belongs. Reads, writes and default reads must
        // all notice it before they use the address or call the camera.
        EXPECT_EQ(kOvStep_Failed, Operate(Cap(c.id), c.command, kOvTARNDataType_GenericPtr, 0));
        EXPECT_EQ(kOvErrorKind_BadValue, ErrorKind(Cap(c.id)));
    }
    EXPECT_TRUE(control_->calls.empty());
}

TEST_F(TimeCodeTrackingLens, TrackingNeedsLiveViewNoSpotMeasureAndAnAutomaticAreaMode) {
    struct Case {
        i32 liveView;
        i32 spot;
        i32 selector;
        i32 focusArea;
        i32 movieAfArea;
        bool settable;
    };
    // The selector decides which area mode counts. At 0 it is the focus area: 2 and 9 allow, 3
    // refuses even with movie area 6. At 1 it is the movie area: 6 and 7 allow, 0 refuses even
    // with focus area 2. At 2 neither stands in the way. Live view 4 or spot measuring refuses
    // whatever the rest says.
    const Case cases[] = {
        {3, 0, 0, 2, 0, true},  {3, 0, 0, 9, 0, true},  {3, 0, 0, 3, 6, false}, {4, 0, 0, 2, 0, false},
        {3, 1, 0, 2, 0, false}, {3, 0, 1, 0, 6, true},  {3, 0, 1, 2, 0, false}, {3, 0, 1, 0, 7, true},
        {3, 0, 2, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.liveView << c.spot << c.selector << c.focusArea << c.movieAfArea);
        // Builds a new bench for each row, so that no sibling value from the row before carries
        // over.
        ASSERT_TRUE(AllBench().Create());
        bench_->Sibling(kSpot).Push(c.spot);
        bench_->Sibling(kSelector).Push(c.selector);
        bench_->Sibling(kFocusArea).Push(c.focusArea);
        bench_->Sibling(kMovieAfArea).Push(c.movieAfArea);
        bench_->Sibling(kLiveView).Push(c.liveView);
        EXPECT_EQ(c.settable, Settable(kTracking));
        TARNTrackingAFAreaRecord start{1, 0, 0};
        // Tries the Set even when it is not offered, to show that the command obeys the same rule
        // as the advertised operations.
        EXPECT_EQ(c.settable ? kOvStep_Done : kOvStep_Failed, Trade(kTracking, kOvTARNCommand_CapSet, start));
    }
}

// A record with size 0 and address 0 is a query: it reads from the camera, keeps the bytes and
// reports their size. A later call with a buffer copies from what was kept.
TEST_F(TimeCodeTrackingLens, LensDataComesInASizeQueryThenADataCallFromWhatWasKept) {
    ASSERT_TRUE(AllBench().Create());
    struct Query {
        u32 lens;
        bool accepted;
        u32 size;
    };
    // Lenses 0 to 19 give 12 bytes each, 0xFFFFFFFF asks for all of them and gives 88, and the
    // values tried between, 20 and 0xFFFFFFFE, are refused. The query for all has to stay last,
    // because the data calls below rely on its 88 bytes.
    for (const Query& q : {Query{20, false, 0}, Query{0xFFFFFFFE, false, 0}, Query{0, true, 12},
                           Query{19, true, 12}, Query{0xFFFFFFFF, true, 88}}) {
        SCOPED_TRACE(q.lens);
        control_->calls.clear();
        TARNManualLensDataRecord record{q.lens, 0, 0};
        EXPECT_EQ(q.accepted ? kOvStep_Done : kOvStep_Failed, Trade(kLensData, kOvTARNCommand_CapGet, record));
        if (!q.accepted) {
            EXPECT_EQ(kOvErrorKind_BadValue, ErrorKind(Cap(kLensData)));
            EXPECT_TRUE(control_->calls.empty()) << "refused before the camera is asked";
            continue;
        }
        EXPECT_EQ(q.size, record.size);
        ASSERT_EQ(1u, control_->calls.size());
        // The camera's parameter is signed, so the request for all lenses arrives there as -1.
        EXPECT_EQ(static_cast<i32>(q.lens), control_->calls[0].record.param1);
        EXPECT_EQ(static_cast<i32>(q.size), control_->calls[0].record.data.length);
    }

    // The data call must match the last query (every lens, 88 bytes) and never asks the camera.
    u8 buffer[100] = {};
    const u64 at = HostAddress(buffer);
    struct Fetch {
        TARNManualLensDataRecord record;
        bool accepted;
    };
    // One fault per refused row: 87 is a byte too small, lens 0 is not the lens last asked for,
    // and the third has no address. The accepted row must come last, since the refused ones check
    // that the buffer is still empty.
    const Fetch fetches[] = {
        {{0xFFFFFFFF, 87, at}, false},
        {{0, 100, at}, false},
        {{0xFFFFFFFF, 100, 0}, false},
        {{0xFFFFFFFF, 100, at}, true},
    };
    control_->calls.clear();
    for (const Fetch& f : fetches) {
        TARNManualLensDataRecord record = f.record;
        EXPECT_EQ(f.accepted ? kOvStep_Done : kOvStep_Failed, Trade(kLensData, kOvTARNCommand_CapGet, record));
        if (!f.accepted) {
            EXPECT_EQ(kOvErrorKind_BadValue, ErrorKind(Cap(kLensData)));
            EXPECT_EQ(0, buffer[0]);
            continue;
        }
        // The host offered 100 bytes and is told how many were used.
        EXPECT_EQ(88u, record.size);
    }
    EXPECT_EQ(1, buffer[0]);
    EXPECT_EQ(88, buffer[87]);
    // The first byte past the 88 is still 0, so the copy stops at the kept size and does not fill
    // the larger buffer.
    EXPECT_EQ(0, buffer[88]);
    EXPECT_TRUE(control_->calls.empty());

    // A refused query keeps what was kept.
    control_->Fail(GetSlotOf(kLensData), 23);
    TARNManualLensDataRecord query{3, 0, 0};
    EXPECT_EQ(kOvStep_Failed, Trade(kLensData, kOvTARNCommand_CapGet, query));
    // Lens 3 was asked for last but its query failed, so the kept answer is still the one for all
    // lenses. A buffer of exactly 88 bytes is enough.
    TARNManualLensDataRecord again{0xFFFFFFFF, 88, at};
    EXPECT_EQ(kOvStep_Done, Trade(kLensData, kOvTARNCommand_CapGet, again));
}

// The limits belong to the classes: speed runs from -5 to 5 in eleven steps, sensitivity from 1 to
// 7 in seven. A step index is the value less the lower limit, so sensitivity 6 is index 5 and its
// default 4 is index 3.
TEST_F(TimeCodeTrackingLens, MovieAfRangesStepThroughTheirFixedLimits) {
    ASSERT_TRUE(AllBench().Create());
    EXPECT_EQ(4.0, RealOf(Cap(kAfSensitivity))) << "before any read";
    EXPECT_EQ(0.0, RealOf(Cap(kAfSpeed)));
    control_->Answer(GetSlotOf(kAfSensitivity), [](DeviceValueRecord& r) {
        r.value.current = 6;
        r.value.defaultValue = 4;
    });
    const TARNRangeRecord sensitivity = RangeOf(Cap(kAfSensitivity));
    EXPECT_EQ(7u, sensitivity.stepCount);
    EXPECT_EQ(5u, sensitivity.stepIndex);
    EXPECT_EQ(3u, sensitivity.defaultStepIndex);

    struct Case {
        u32 id;
        u32 index;
        // The marker 99 lies outside both ranges, so it cannot be mistaken for a value that was
        // written.
        i32 written;  // 99: refused with kind 3
    };
    // Tries both ends of each range and the first index past the upper one: speed index 10 writes
    // 5, index 11 is refused.
    for (const Case& c : {Case{kAfSpeed, 0, -5}, Case{kAfSpeed, 10, 5}, Case{kAfSpeed, 11, 99},
                          Case{kAfSensitivity, 0, 1}, Case{kAfSensitivity, 6, 7}, Case{kAfSensitivity, 7, 99}}) {
        control_->calls.clear();
        const u32 step = SetIndex(Cap(c.id), c.index);
        if (c.written == 99) {
            EXPECT_EQ(kOvStep_Failed, step);
            EXPECT_EQ(kOvErrorKind_BadValue, ErrorKind(Cap(c.id)));
        } else {
            EXPECT_EQ(kOvStep_Done, step);
            EXPECT_EQ((std::vector<i32>{c.written}), Written(SetSlotOf(c.id)));
        }
    }

    // The camera's value it holds tells nobody; card recording withdraws Set with event 4.
    Watch(kAfSpeed);
    bench_->TakeEvents();
    // Speed already holds 5 from the Set at index 10, as the refused index 11 left it alone, so
    // this report brings nothing new. The -2 that follows does, and reaches the watcher without a
    // host event.
    EXPECT_TRUE(PushReal(Cap(kAfSpeed), 5));
    EXPECT_TRUE(notices_.ids.empty());
    EXPECT_TRUE(PushReal(Cap(kAfSpeed), -2));
    EXPECT_EQ((std::vector<u32>{kAfSpeed}), notices_.ids);
    EXPECT_TRUE(bench_->TakeEvents().empty());
    bench_->Sibling(kRecording).Push(1);
    EXPECT_FALSE(Settable(kAfSpeed));
    const Events fired = bench_->TakeEvents();
    EXPECT_EQ((Events{{k4, kAfSpeed}}), EventsOf(fired, kAfSpeed));
    EXPECT_EQ((Events{{k4, kAfSensitivity}}), EventsOf(fired, kAfSensitivity));
}

}  // namespace
}  // namespace ov::proptest
