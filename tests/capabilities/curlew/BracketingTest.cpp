// Camlet's bracketing and shooting classes: made by Camlet's factory and reaching the simulated camera
// through the device control's conversions; on the scripted device control the AE step list by
// interval, what makes each setting available, the count that only AE and KLX bracketing read, the
// camera values a list does not hold, and the shot limit of the continuous-shooting number.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CamletPropertyFixture.h"
#include "contracts/CapabilityIds.h"
#include "contracts/PtpCodes.h"
#include "framework/capability/CapabilityEvents.h"

namespace ov::curlew::proptest {
namespace {

using Events = std::vector<std::pair<u32, u32>>;
using Values = std::vector<u32>;

// The ids the tests ask the bench for, under short names so that the case tables stay readable.
// Each stands either for a class under test or for a fake sibling, depending on how the bench is
// set up.
constexpr u32 kEnable = kOvCapId_EnableBracketing;
constexpr u32 kFrames = kOvCapId_BracketingType;
constexpr u32 kCount = kOvCapId_BracketingCount;
constexpr u32 kAEStep = kOvCapId_AEBracketingStep;
constexpr u32 kWBStep = kOvCapId_WBBracketingStep;
constexpr u32 kKLX = kOvCapId_KLXBracketingType;
constexpr u32 kBurst = kOvCapId_ContinuousShootingNum;
constexpr u32 kShooting = kOvCapId_ShootingMode;
// The cases below use variation 1 for AE bracketing, 3 for white-balance bracketing and 4 for KLX
// bracketing; 0 and 2 open neither step and leave the count unread.
constexpr u32 kVary = kOvCapId_BracketingVary;
constexpr u32 kInterval = kOvCapId_EVInterval;
constexpr u32 kMode = kOvCapId_ExposureMode;
constexpr u32 kRecording = kOvCapId_MovRecInCardStatus;
constexpr u32 kCompression = kOvCapId_CompressionLevel;
constexpr u32 kHdr = kOvCapId_HDRMode;
constexpr u32 kRemaining = kOvCapId_RemainContinuousShooting;
constexpr u32 kDisplayError = kOvCapId_InfoDisplayErrStatus;
constexpr u32 kSet = kOvTARNCapOperation_Set;
// A visibility bit, checked apart from kSet, which is an operation bit: a setting can lose Set
// without being shown as unavailable, as the enable flag does in mode 4.
constexpr u32 kUnavailable = kOvCapVisibility_ReadOnlyNow;

// For the enum classes the number passed is an index into the list, not the listed value; for the
// burst number it is the number itself.
u32 SetValueOf(IOvUnknown* cap, u32 value) { return Operate(cap, kOvTARNCommand_CapSet, kOvTARNDataType_Unsigned, value); }

// The family's siblings that are not its own classes, as fakes; the enable flag a fake too unless
// the bench builds the real one.
void WithFamilySiblings(PropertyBench& bench, bool fakeEnable) {
    bench.WithEvents()
        .WithSiblings({kVary, kInterval, kMode, kRecording, kCompression, kHdr, kRemaining})
        .WithBooleanSibling(kDisplayError);
    // With fakeEnable false the id is left free, and the caller must add the real class for it
    // through WithCamletClass.
    if (fakeEnable) bench.WithBooleanSibling(kEnable);
}

class CamletBracketing : public CamletScriptedTest {
protected:
    // Only assembles the bench: the caller still has to call Create(), and sets start values and
    // camera answers before that so that the classes find them when they open.
    PropertyBench& Bench(std::initializer_list<u32> classes, bool fakeEnable = true) {
        bench_ = std::make_unique<PropertyBench>(control_, 7);
        WithFamilySiblings(*bench_, fakeEnable);
        for (u32 id : classes) WithCamletClass(*bench_, id);
        return *bench_;
    }
    // The value is copied into the answer, so it stays fixed. Tests whose camera changes its mind
    // midway install their own answer that captures a local by reference.
    void CameraAnswers(WrapperPosition slot, i32 value) {
        control_->Answer(slot, [value](ov::DeviceValueRecord& r) { r.value.current = value; });
    }
    bool Settable(u32 id) { return (Operations(Cap(id)) & kSet) != 0; }
    bool Enabled() { return QueryRef<IOvTransBoolean>(Cap(kEnable), kOvIID_TransBoolean)->GetValue(); }
    bool ShownUnavailable(u32 id) { return (DescriptionOf(Cap(id)).visibility & kUnavailable) != 0; }
    // This member hides the free Push of ov::proptest inside the tests, which is why a push to a
    // real class has to be written with its namespace.
    void Push(u32 sibling, i32 value) { bench_->Sibling(sibling).Push(value); }
};

TEST_F(CamletBracketing, TheFactoryBuildsEachWhichDescribesItself) {
    // Set before Create(), because the flag checked at the end of the test must already have come
    // from the camera. The false passed to Bench keeps the fake flag away from the real class.
    CameraAnswers(WrapperPosition::GetEnableBracketing, 1);
    ASSERT_TRUE(Bench({kEnable, kFrames, kCount, kAEStep, kWBStep, kKLX, kBurst, kShooting}, false).Create())
        << bench_->Object().error.GetCode();
    // Bracketing is on, in variation 0: neither step applies.
    const CapInfoRow rows[] = {
        {kEnable, kOvTARNCapType_Boolean, 4, 22, "Enable Bracketing"},
        {kFrames, kOvTARNCapType_Enum, 4, 10, "Bracketing Type"},
        {kCount, kOvTARNCapType_Unsigned, 4, 2, "Bracketing Count"},
        {kAEStep, kOvTARNCapType_Enum, 4 | kUnavailable, 10, "Auto Exposure Bracketing Step"},
        {kWBStep, kOvTARNCapType_Enum, 4 | kUnavailable, 10, "White balance Bracketing Step"},
        {kKLX, kOvTARNCapType_Enum, 4, 10, "KLX Bracketing Type"},
        {kBurst, kOvTARNCapType_Unsigned, 4, 22, "Continuous Shooting Num"},
        {kShooting, kOvTARNCapType_Enum, 4, 14, "Shooting Mode"},
    };
    // Both steps carry the unavailable bit on top of their usual visibility 4, since the variation
    // starts at 0 although bracketing is on.
    for (const CapInfoRow& row : rows) ExpectCapInfo(Cap(row.id), row);
    EXPECT_TRUE(Enabled()) << "read from the camera";
    EXPECT_EQ(1, ValueOf(Cap(kCount)));
    EXPECT_EQ(1, ValueOf(Cap(kBurst)));
    EXPECT_EQ(ListedValues(Cap(kFrames)), (Values{4}));
    // The list for interval 0, the fake's value when no start value is given. Entries skip 1 and
    // 5, so index and value part ways from index 1 on: index 3 is value 4.
    EXPECT_EQ(ListedValues(Cap(kAEStep)), (Values{0, 2, 3, 4, 6, 7}));
    EXPECT_EQ(ListedValues(Cap(kWBStep)), (Values{0, 1, 2}));
    EXPECT_EQ(ListedValues(Cap(kKLX)), (Values{0}));
    // Mode 8 follows 3 directly and so sits at index 4; the simulated-camera test sets it through
    // that index.
    EXPECT_EQ(ListedValues(Cap(kShooting)), (Values{0, 1, 2, 3, 8}));
}

TEST_F(CamletBracketing, TheAEStepListFollowsTheIntervalAtTheNextRead) {
    // Interval 1 gives the list 1, 3, 5, 7, which holds the camera's 5; the list for interval 0
    // does not, and the second half of the test depends on that.
    g_siblingStartValues[kInterval] = 1;
    CameraAnswers(WrapperPosition::GetAEBracketingStep, 5);
    ASSERT_TRUE(Bench({kAEStep}).Create());
    EXPECT_EQ(ListedValues(Cap(kAEStep)), (Values{1, 3, 5, 7}));
    EXPECT_EQ(5, ValueOf(Cap(kAEStep)));
    bench_->TakeEvents();

    // Opening the class and the reads above may already have reached the camera, so the count is
    // taken here and compared, not expected to be zero.
    const int readsBefore = control_->CallsTo(WrapperPosition::GetAEBracketingStep);
    // The push only marks the list as out of date and fires one event. The list is rebuilt, and
    // the held value matched against it, when someone next reads it.
    Push(kInterval, 0);
    EXPECT_EQ(bench_->TakeEvents(), (Events{{kOvCapEvent_DescriptionChanged, kAEStep}}));
    EXPECT_EQ(readsBefore, control_->CallsTo(WrapperPosition::GetAEBracketingStep)) << "nothing read yet";
    // The camera's 5 is not on the new list: the default entry takes its place.
    EXPECT_EQ(ListedValues(Cap(kAEStep)), (Values{0, 2, 3, 4, 6, 7}));
    EXPECT_EQ(0, ValueOf(Cap(kAEStep)));

    // A listed value pushed by the camera is told to the observers alone.
    NoticeCounter notices;
    QueryRef<IOvIDObserverSubject>(Cap(kAEStep), kOvIID_IDObserverSubject)->Attach(&notices);
    ASSERT_TRUE(ov::proptest::Push(Cap(kAEStep), 6));
    EXPECT_EQ(6, ValueOf(Cap(kAEStep)));
    EXPECT_EQ(notices.ids, (std::vector<u32>{kAEStep}));
    // An empty event list here is the point: the observer heard of the change, while the host gets
    // no event for a value pushed this way.
    EXPECT_TRUE(bench_->TakeEvents().empty());
    // The counter is a local and the bench a fixture member that outlives it, so the counter must
    // be detached before the test body ends.
    QueryRef<IOvIDObserverSubject>(Cap(kAEStep), kOvIID_IDObserverSubject)->Detach(&notices);
}

TEST_F(CamletBracketing, EachStepIsSettableOnlyInItsOwnVariationWithAFreeModeAndNoRecording) {
    ASSERT_TRUE(Bench({kAEStep, kWBStep}).Create());
    struct Case {
        i32 enabled, vary, mode, recording;
        bool ae, wb;
    };
    // The first two rows open one step each. Each later row closes both for one reason: bracketing
    // off, mode 4, a card recording, and variation 4, which belongs to neither step.
    const Case cases[] = {
        {1, 1, 0, 0, true, false},  {1, 3, 2, 0, false, true},  {0, 1, 0, 0, false, false},
        {1, 1, 4, 0, false, false}, {1, 3, 3, 1, false, false}, {1, 4, 3, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.enabled << " " << c.vary << " " << c.mode << " " << c.recording);
        // All four siblings are pushed for each row, so a row does not depend on what the row
        // before it left behind.
        Push(kEnable, c.enabled);
        Push(kVary, c.vary);
        Push(kMode, c.mode);
        Push(kRecording, c.recording);
        EXPECT_EQ(c.ae, Settable(kAEStep));
        // For the steps the unavailable bit is the exact opposite of Set; the enable flag in the
        // next test does not follow that rule.
        EXPECT_EQ(!c.ae, ShownUnavailable(kAEStep));
        EXPECT_EQ(c.wb, Settable(kWBStep));
        EXPECT_EQ(!c.wb, ShownUnavailable(kWBStep));
    }
    bench_->TakeEvents();
    Push(kVary, 1);  // from the last case: AE bracketing in mode 3
    // The whole event list is compared, not only the AE step's part: the white-balance step was
    // closed before and stays closed, so it must stay silent.
    EXPECT_EQ(bench_->TakeEvents(), (Events{{kOvCapEvent_AvailabilityChanged, kAEStep}}));
}

TEST_F(CamletBracketing, EnableBracketingFollowsModeRecordingHdrAndRawWhiteBalance) {
    i32 camera = 1;
    // Captured by reference, so that assigning to the local later changes what the next read
    // returns.
    control_->Answer(WrapperPosition::GetEnableBracketing, [&camera](ov::DeviceValueRecord& r) { r.value.current = camera; });
    ASSERT_TRUE(Bench({kEnable}, false).Create());
    struct Case {
        i32 vary, compression, mode, recording, hdr;
        bool settable, unavailable;
    };
    // Two kinds of refusal. Variation 3 with compression 5 shows the flag as unavailable; changing
    // either one, to compression 3 or to variation 1, gives Set back. Mode 4, a recording or HDR
    // withdraws Set but leaves the visibility alone, so the two columns are checked separately.
    const Case cases[] = {
        {3, 5, 0, 0, 0, false, true},  {3, 3, 0, 0, 0, true, false},  {1, 5, 0, 0, 0, true, false},
        {1, 0, 4, 0, 0, false, false}, {1, 0, 0, 1, 0, false, false}, {1, 0, 0, 0, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.vary << " " << c.compression << " " << c.mode << " " << c.recording
                                        << " " << c.hdr);
        Push(kVary, c.vary);
        Push(kCompression, c.compression);
        Push(kMode, c.mode);
        Push(kRecording, c.recording);
        Push(kHdr, c.hdr);
        EXPECT_EQ(c.settable, Settable(kEnable));
        EXPECT_EQ(c.unavailable, ShownUnavailable(kEnable));
    }
    // From HDR on: Set comes back; the camera's flag, read again, went off meanwhile.
    bench_->TakeEvents();
    NoticeCounter notices;
    QueryRef<IOvIDObserverSubject>(Cap(kEnable), kOvIID_IDObserverSubject)->Attach(&notices);
    // Changed before the push, because the push itself makes the class read the flag again.
    // Availability and value then change together, 1 to 0, and the host gets a single
    // DescriptionChanged for both.
    camera = 0;
    Push(kHdr, 0);
    EXPECT_FALSE(Enabled());
    EXPECT_EQ(notices.ids, (std::vector<u32>{kEnable}));
    EXPECT_EQ(EventsOf(bench_->TakeEvents(), kEnable), (Events{{kOvCapEvent_DescriptionChanged, kEnable}}));
    // Now only Set goes away; the camera still answers 0, so the event is the narrower
    // AvailabilityChanged.
    Push(kHdr, 1);
    EXPECT_EQ(EventsOf(bench_->TakeEvents(), kEnable), (Events{{kOvCapEvent_AvailabilityChanged, kEnable}}))
        << "the same value read again";
    QueryRef<IOvIDObserverSubject>(Cap(kEnable), kOvIID_IDObserverSubject)->Detach(&notices);
}

TEST_F(CamletBracketing, TheCountIsReadOnlyForAEAndKLXBracketing) {
    control_->Answer(WrapperPosition::GetBracketingCount, [](ov::DeviceValueRecord& r) { r.value.current = 3; });
    ASSERT_TRUE(Bench({kCount}).Create());
    struct Case {
        i32 enabled, vary;
        i32 count;
        bool read;
    };
    // The camera would answer 3 throughout. A row that expects 0 therefore shows that the class
    // gave 0 by itself, without asking.
    const Case cases[] = {
        {1, 1, 3, true}, {0, 1, 0, false}, {1, 3, 0, false}, {1, 4, 3, true}, {1, 0, 0, false}, {1, 2, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.enabled << " " << c.vary);
        // Taken before the pushes, so a read started by a push counts as well as one started by
        // the value check.
        const int reads = control_->CallsTo(WrapperPosition::GetBracketingCount);
        // The variation goes first on purpose. From row two (off, variation 1) to row three (on,
        // variation 3), enabling first would pass through AE bracketing switched on, and the read
        // made there would break the row's expectation of none.
        Push(kVary, c.vary);
        Push(kEnable, c.enabled);
        EXPECT_EQ(c.count, ValueOf(Cap(kCount)));
        EXPECT_EQ(c.read, control_->CallsTo(WrapperPosition::GetBracketingCount) > reads);
    }
}

TEST_F(CamletBracketing, ListsTakeOnlyTheCameraValuesTheyHold) {
    ASSERT_TRUE(Bench({kFrames, kWBStep, kKLX, kShooting}).Create());
    struct Case {
        u32 id;
        WrapperPosition slot;
        i32 camera;
        i32 value;
    };
    // The order matters where an id appears twice: the first row puts a listed value in place, 2
    // or 8, and the second offers an unlisted one, 7 or 5, which must leave it standing. KLX and
    // the frame type keep their starting entries, 0 and 4.
    const Case cases[] = {
        {kKLX, WrapperPosition::GetKLXBracketingType, 2, 0},
        {kWBStep, WrapperPosition::GetWBBracketingStep, 2, 2},
        {kWBStep, WrapperPosition::GetWBBracketingStep, 7, 2},
        {kShooting, WrapperPosition::GetShootingMode, 8, 8},
        {kShooting, WrapperPosition::GetShootingMode, 5, 8},
        {kFrames, WrapperPosition::GetAEBracketNum, 9, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.id << " " << std::dec << c.camera);
        CameraAnswers(c.slot, c.camera);
        CurrentIndex(Cap(c.id));  // a get: the camera is read
        EXPECT_EQ(c.value, ValueOf(Cap(c.id)));
        // A camera value outside the list is passed over quietly; the get does not count as an
        // error.
        EXPECT_EQ(kOvErrorKind_None, ErrorKind(Cap(c.id)));
    }
    // White-balance bracketing reads the white-balance bracket number.
    Push(kVary, 3);
    // Cleared after the push, so that only calls made by the get itself are counted.
    control_->calls.clear();
    CurrentIndex(Cap(kFrames));
    EXPECT_EQ(1, control_->CallsTo(WrapperPosition::GetWBBracketNum));
    EXPECT_EQ(0, control_->CallsTo(WrapperPosition::GetAEBracketNum));
}

TEST_F(CamletBracketing, ShootingModeCannotBeSetWhileTheDisplayErrsOrAMovieIsRecorded) {
    ASSERT_TRUE(Bench({kShooting}).Create());
    struct Case {
        i32 displayError, recording;
        bool settable;
    };
    // Each row changes just one thing that matters: the display error appears, then clears, then a
    // recording starts. Settability flips three times.
    for (const Case& c : {Case{1, 0, false}, Case{0, 0, true}, Case{0, 1, false}}) {
        Push(kDisplayError, c.displayError);
        Push(kRecording, c.recording);
        EXPECT_EQ(c.settable, Settable(kShooting)) << c.displayError << " " << c.recording;
    }
    // Nothing was drained after Create(), so exactly three events also means that opening the
    // class and the pushes that changed nothing fired none for it.
    EXPECT_EQ(EventsOf(bench_->TakeEvents(), kShooting),
              (Events(3, {kOvCapEvent_AvailabilityChanged, kShooting})));
}

TEST_F(CamletBracketing, ARefusedShootingModeSetLeavesSiblingsReadingTheCamerasMode) {
    CameraAnswers(WrapperPosition::GetShootingMode, 2);
    ASSERT_TRUE(Bench({kShooting}).Create());
    ASSERT_EQ(2, ValueOf(Cap(kShooting)));
    control_->Fail(WrapperPosition::SetShootingMode, 81);
    EXPECT_EQ(kOvStep_Failed, SetValueOf(Cap(kShooting), 1));  // index 1: mode 1
    // Checked before CurrentIndex, whose get reads the camera and would repair a wrong held mode.
    // Siblings look at the held value, so it must be right without such a read.
    EXPECT_EQ(2, ValueOf(Cap(kShooting))) << "what a sibling (AF capture) reads";
    EXPECT_EQ(2u, CurrentIndex(Cap(kShooting)));
}

TEST_F(CamletBracketing, TheBurstNumberStaysWithinTheLimitOfRemainingShots) {
    g_siblingStartValues[kRemaining] = 20;  // the fake's default follows its start value
    i32 camera = 5;
    control_->Answer(WrapperPosition::GetContinuousShootingNum,
                     [&camera](ov::DeviceValueRecord& r) { r.value.current = camera; });
    ASSERT_TRUE(Bench({kBurst}).Create());

    // One above the limit of 20. The number is refused before anything is sent, and the held value
    // is still the starting 1, not the camera's 5, which nobody has read yet.
    EXPECT_EQ(kOvStep_Failed, SetValueOf(Cap(kBurst), 21));
    EXPECT_EQ(kOvErrorKind_BadValue, ErrorKind(Cap(kBurst)));
    EXPECT_EQ(0, control_->CallsTo(WrapperPosition::SetContinuousShootingNum));
    EXPECT_EQ(1, ValueOf(Cap(kBurst)));

    // The camera keeps another number than the one written: kept, and told.
    camera = 12;
    bench_->TakeEvents();
    EXPECT_EQ(kOvStep_Done, SetValueOf(Cap(kBurst), 15));
    // The last call is the read that follows the write, so the write is the one before it: 15 went
    // out, 12 came back.
    EXPECT_EQ(15, control_->calls[control_->calls.size() - 2].record.value.current);
    EXPECT_EQ(12, ValueOf(Cap(kBurst)));
    EXPECT_EQ(EventsOf(bench_->TakeEvents(), kBurst), (Events{{kOvCapEvent_ValueChanged, kBurst}}));

    // A camera value above the limit reads as the limit.
    camera = 90;
    u32 value = 0;
    EXPECT_EQ(kOvStep_Done, Operate(Cap(kBurst), kOvTARNCommand_CapGet, kOvTARNDataType_UnsignedPtr, Ptr(&value)));
    EXPECT_EQ(20u, value);

    // A write of the limit that the camera keeps as more: the camera's number differs from the
    // written, so it is told, though the value read stays the limit.
    camera = 5;
    // Brings the held number down from 20 to 5, so the write of 20 that follows is a real change.
    ASSERT_EQ(kOvStep_Done, Operate(Cap(kBurst), kOvTARNCommand_CapGet, kOvTARNDataType_UnsignedPtr, Ptr(&value)));
    // The read after the write returns 25. Compared only after the cut to the limit, it would
    // equal the written 20 and no event would fire; the comparison has to use the camera's own
    // number.
    camera = 25;
    bench_->TakeEvents();
    EXPECT_EQ(kOvStep_Done, SetValueOf(Cap(kBurst), 20));
    EXPECT_EQ(20, ValueOf(Cap(kBurst)));
    EXPECT_EQ(EventsOf(bench_->TakeEvents(), kBurst), (Events{{kOvCapEvent_ValueChanged, kBurst}}));
}

// --- On the simulated camera ---

using CamletBracketingSim = CamletPropertySimTest;

TEST_F(CamletBracketingSim, ValuesAreReadAndWrittenInTheCamerasNumbering) {
    // A limit of 100 leaves room for the burst of 9 below. Variation 1 with bracketing on makes
    // the AE step settable from the start.
    g_siblingStartValues[kRemaining] = 100;
    g_siblingStartValues[kVary] = 1;
    g_siblingStartValues[kEnable] = 1;
    {
        // The inner block ends the bench's life before the start values are cleared and before the
        // fixture takes the simulated camera down.
        PropertyBench bench(Source(), static_cast<u32>(DeviceId()));
        WithFamilySiblings(bench, true);
        for (u32 id : {kFrames, kCount, kAEStep, kWBStep, kKLX, kBurst, kShooting}) WithCamletClass(bench, id);
        ASSERT_TRUE(bench.Create()) << bench.Object().error.GetCode();
        EXPECT_EQ(0, ValueOf(bench.Find(kShooting))) << "the camera's single frame";
        EXPECT_EQ(4, ValueOf(bench.Find(kFrames)));

        struct Case {
            u32 id;
            i32 vary;  // the variation in which the step can be set
            u32 index;
            u16 code;
            i64 camera;  // as the camera holds the value written
        };
        // Each index goes through the list to a value and then to the camera's number: shooting
        // index 4 is mode 8, stored as 0x8016; AE index 3 is value 4 and is stored as 4, not as 3.
        const Case cases[] = {
            {kShooting, 1, 4, ptp::dpc::kStillCaptureMode, 0x8016},  // mode 8
            {kAEStep, 1, 3, ptp::dpc::kAEBracketingStep, 4},
            {kWBStep, 3, 2, ptp::dpc::kWBBracketingStep, 2},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << std::hex << c.id);
            // The step refuses Set outside its own variation, so the variation is pushed before
            // the write.
            bench.Sibling(kVary).Push(c.vary);
            ASSERT_EQ(kOvStep_Done, SetIndex(bench.Find(c.id), c.index)) << ErrorKind(bench.Find(c.id));
            i64 onCamera = 0;
            ASSERT_NE(sim.OvSimGetProperty(camera, c.code, &onCamera), 0);
            EXPECT_EQ(c.camera, onCamera);
        }
        ASSERT_EQ(kOvStep_Done, SetValueOf(bench.Find(kBurst), 9)) << ErrorKind(bench.Find(kBurst));
        i64 burst = 0;
        ASSERT_NE(sim.OvSimGetProperty(camera, ptp::dpc::kBurstNumber, &burst), 0);
        EXPECT_EQ(9, burst);

        // Written straight into the camera, so the class knows nothing of it until the change from
        // variation 3 to 4 makes it read.
        sim.OvSimSetProperty(camera, ptp::dpc::kBracketingCount, 3);
        bench.Sibling(kVary).Push(4);  // KLX bracketing counts: the camera is read
        EXPECT_EQ(3, ValueOf(bench.Find(kCount)));
    }
    // The start values outlive the bench and would otherwise reach whatever test runs next.
    g_siblingStartValues.clear();
}

TEST_F(CamletBracketingSim, EnableBracketingReadsAndWritesTheCamerasFlag) {
    sim.OvSimSetProperty(camera, ptp::dpc::kEnableBracketing, 1);
    {
        PropertyBench bench(Source(), static_cast<u32>(DeviceId()));
        WithFamilySiblings(bench, false);
        WithCamletClass(bench, kEnable);
        ASSERT_TRUE(bench.Create()) << bench.Object().error.GetCode();
        IOvUnknown* cap = bench.Find(kEnable);
        EXPECT_TRUE(QueryRef<IOvTransBoolean>(cap, kOvIID_TransBoolean)->GetValue());
        u32 off = 0;
        ASSERT_EQ(kOvStep_Done, Operate(cap, kOvTARNCommand_CapSet, kOvTARNDataType_Boolean, off)) << ErrorKind(cap);
        // Starts at 1 so that the 0 expected below can only have come from the camera.
        i64 onCamera = 1;
        ASSERT_NE(sim.OvSimGetProperty(camera, ptp::dpc::kEnableBracketing, &onCamera), 0);
        EXPECT_EQ(0, onCamera);
    }
}

}  // namespace
}  // namespace ov::curlew::proptest
