// Movie recording to the card on the scripted device control: when a host may start and stop it,
// the camera commands, the value that waits for the camera's end report, the camera's refusals, and
// the prohibition that is offered only while live view runs.
#include <gtest/gtest.h>

#include "PropertyFixture.h"
#include "ScriptedCamera.h"
#include "contracts/CapabilityIds.h"
#include "contracts/ErrorKinds.h"
#include "framework/capability/CapabilityEvents.h"

namespace ov::proptest {
namespace {

using Events = std::vector<std::pair<u32, u32>>;

constexpr u32 kStatus = kOvCapId_MovRecInCardStatus;
constexpr u32 kProhibit = kOvCapId_MovRecInCardProhibit;
constexpr u32 kSet = kOvTARNCapOperation_Set;
constexpr CameraCommand kStart = CameraCommand::StartMovieRecInCard;
constexpr CameraCommand kEnd = CameraCommand::EndMovieRecInCard;

class RecordingToCard : public ScriptedBenchTest {
protected:
    // Live view as the host finds it when the object opens.
    PropertyBench& Bench(i32 liveViewStatus, i32 selector = 1) {
        g_siblingStartValues[kOvCapId_LiveViewStatus] = liveViewStatus;
        g_siblingStartValues[kOvCapId_LiveViewSelector] = selector;
        bench_ = std::make_unique<PropertyBench>(control_, 7);
        bench_->WithEvents()
            .WithSiblings({kOvCapId_LiveViewStatus, kOvCapId_LiveViewSelector, kOvCapId_SpotWBMode})
            .With(ClassIdOf(kStatus), kStatus)
            .With(ClassIdOf(kProhibit), kProhibit);
        return *bench_;
    }
    u32 Set(u32 value) { return Operate(Cap(kStatus), kOvTARNCommand_CapSet, kOvTARNDataType_Unsigned, value); }
    void Watch() { QueryRef<IOvIDObserverSubject>(Cap(kStatus), kOvIID_IDObserverSubject)->Attach(&counter_); }

    NoticeCounter counter_;
};

TEST_F(RecordingToCard, BothAreBuiltByTheFactoryAndDescribeThemselves) {
    control_->Answer(GetSlotOf(kProhibit), [](DeviceValueRecord& r) { r.value.current = 2; });
    ASSERT_TRUE(Bench(3).Create()) << bench_->Object().error.GetCode();
    struct Case {
        u32 id;
        u32 operations;
        const char* text;
    };
    for (const Case& c :
         {Case{kStatus, 22, "Movie Record In Card Status"}, Case{kProhibit, 2, "Movie Record In Card Prohibit"}}) {
        TARNCapInfoRecord info{};
        ASSERT_TRUE(static_cast<IOvCapability*>(Cap(c.id))->GetCapInfo(&info));
        EXPECT_EQ(c.id, info.capId);
        EXPECT_EQ(kOvTARNCapType_Unsigned, info.capType);
        EXPECT_EQ(4u, info.visibility);
        EXPECT_EQ(c.operations, info.operations);
        EXPECT_STREQ(c.text, info.description);
    }
    EXPECT_EQ(0, control_->CallsTo(kStart) + control_->CallsTo(kEnd)) << "the camera is never asked for the status";
    u32 value = 9;
    EXPECT_EQ(kOvStep_Done, Operate(Cap(kProhibit), kOvTARNCommand_CapGet, kOvTARNDataType_UnsignedPtr, Ptr(&value)));
    EXPECT_EQ(2u, value) << "the camera's prohibition word";
    EXPECT_EQ(kOvStep_Done,
              Operate(Cap(kStatus), kOvTARNCommand_CapGetDefault, kOvTARNDataType_UnsignedPtr, Ptr(&value)));
    EXPECT_EQ(0u, value);
    EXPECT_TRUE(bench_->TakeEvents().empty());

    // Each binds live view.
    for (u32 id : {kStatus, kProhibit}) {
        bench_ = std::make_unique<PropertyBench>(control_, 7);
        bench_->WithEvents().WithSiblings({kOvCapId_LiveViewSelector, kOvCapId_SpotWBMode}).With(ClassIdOf(id), id);
        EXPECT_FALSE(bench_->Create());
        EXPECT_EQ(kOvErrorKind_Unexpected, bench_->Object().error.GetCode());
    }
}

TEST_F(RecordingToCard, StartingNeedsMovieLiveViewWithoutSpotWhiteBalance) {
    ASSERT_TRUE(Bench(0).Create());
    EXPECT_EQ(0u, Operations(Cap(kStatus)) & kSet);
    EXPECT_EQ(kOvStep_Failed, Set(1));
    EXPECT_EQ(kOvErrorKind_NotPermitted, ErrorKind(Cap(kStatus)));
    EXPECT_EQ(0, control_->CallsTo(kStart));

    bench_->Sibling(kOvCapId_LiveViewStatus).Push(3);
    EXPECT_NE(0u, Operations(Cap(kStatus)) & kSet);
    bench_->Sibling(kOvCapId_SpotWBMode).Push(1);
    EXPECT_EQ(0u, Operations(Cap(kStatus)) & kSet);
    bench_->Sibling(kOvCapId_SpotWBMode).Push(0);
    bench_->Sibling(kOvCapId_LiveViewSelector).Push(0);
    EXPECT_EQ(0u, Operations(Cap(kStatus)) & kSet) << "photo live view";
    // Each change of Set reported as 4; the prohibition's visibility follows the live-view status.
    EXPECT_EQ((Events{{4, kStatus}, {4, kProhibit}, {4, kStatus}, {4, kStatus}, {4, kStatus}}), bench_->TakeEvents());
}

TEST_F(RecordingToCard, AStopRequestKeepsOneUntilTheCameraReportsTheEnd) {
    ASSERT_TRUE(Bench(3).Create());
    Watch();
    ASSERT_EQ(kOvStep_Done, Set(1));
    EXPECT_EQ(1, control_->CallsTo(kStart));
    EXPECT_EQ(7, control_->calls.back().record.deviceId);
    EXPECT_EQ(1, ValueOf(Cap(kStatus)));
    EXPECT_TRUE(counter_.ids.empty()) << "the camera's start report tells the others";
    EXPECT_EQ(kOvStep_Done, Set(1)) << "already recording: nothing sent";
    EXPECT_EQ(1, control_->CallsTo(kStart));

    // The camera's start report for a value it already has changes nothing.
    EXPECT_TRUE(Push(Cap(kStatus), 1));
    EXPECT_TRUE(bench_->TakeEvents().empty());

    ASSERT_EQ(kOvStep_Done, Set(0));
    EXPECT_EQ(1, control_->CallsTo(kEnd));
    EXPECT_EQ(1, ValueOf(Cap(kStatus))) << "still recording until the camera says so";
    EXPECT_EQ((std::vector<u32>{kStatus}), counter_.ids);
    EXPECT_TRUE(bench_->TakeEvents().empty());

    EXPECT_TRUE(Push(Cap(kStatus), 0));
    EXPECT_EQ(0, ValueOf(Cap(kStatus)));
    EXPECT_EQ((Events{{6, kStatus}}), bench_->TakeEvents());
    EXPECT_EQ((std::vector<u32>{kStatus, kStatus}), counter_.ids);
    QueryRef<IOvIDObserverSubject>(Cap(kStatus), kOvIID_IDObserverSubject)->Detach(&counter_);
}

TEST_F(RecordingToCard, RefusalsByKind) {
    ASSERT_TRUE(Bench(3).Create());
    Watch();
    EXPECT_EQ(kOvStep_Failed, Set(2));
    EXPECT_EQ(kOvErrorKind_BadValue, ErrorKind(Cap(kStatus)));
    EXPECT_EQ(0, ValueOf(Cap(kStatus)));
    EXPECT_EQ(kOvStep_Failed, Operate(Cap(kStatus), kOvTARNCommand_CapSet, kOvTARNDataType_Boolean, 1));
    EXPECT_EQ(kOvErrorKind_WrongDataType, ErrorKind(Cap(kStatus)));

    struct Case {
        u32 kind;
        u32 step;
        i32 value;    // after the refused start
        bool notify;  // the observers heard of it
    };
    const Case cases[] = {
        {41, kOvStep_Failed, 0, false}, {kOvErrorKind_DeviceStateRefused, kOvStep_Done, 0, false},
        {150, kOvStep_Failed, 1, true}, {151, kOvStep_Failed, 1, true},
        {152, kOvStep_Failed, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        ASSERT_TRUE(Push(Cap(kStatus), 0));
        counter_.ids.clear();
        control_->Fail(kStart, c.kind);
        u32 viaPointer = 1;
        EXPECT_EQ(c.step, Operate(Cap(kStatus), kOvTARNCommand_CapSet, kOvTARNDataType_UnsignedPtr, Ptr(&viaPointer)));
        EXPECT_EQ(c.kind, ErrorKind(Cap(kStatus)));
        EXPECT_EQ(c.value, ValueOf(Cap(kStatus)));
        EXPECT_EQ(c.notify, !counter_.ids.empty());
    }
    QueryRef<IOvIDObserverSubject>(Cap(kStatus), kOvIID_IDObserverSubject)->Detach(&counter_);
}

TEST_F(RecordingToCard, TheProhibitionIsOfferedOnlyWhileLiveViewRuns) {
    ASSERT_TRUE(Bench(0).Create());
    EXPECT_EQ(0x24u, DescriptionOf(Cap(kProhibit)).visibility);
    bench_->Sibling(kOvCapId_LiveViewStatus).Push(3);
    EXPECT_EQ(4u, DescriptionOf(Cap(kProhibit)).visibility);
    bench_->TakeEvents();
    bench_->Sibling(kOvCapId_LiveViewStatus).Push(4);
    EXPECT_TRUE(bench_->TakeEvents().empty()) << "still running: nothing changed";
    bench_->Sibling(kOvCapId_LiveViewStatus).Push(0);
    EXPECT_EQ(0x24u, DescriptionOf(Cap(kProhibit)).visibility);
    EXPECT_EQ((Events{{4, kStatus}, {4, kProhibit}}), bench_->TakeEvents());

    control_->Fail(GetSlotOf(kProhibit), 21);
    u32 value = 0;
    EXPECT_EQ(kOvStep_Failed, Operate(Cap(kProhibit), kOvTARNCommand_CapGet, kOvTARNDataType_UnsignedPtr, Ptr(&value)));
    EXPECT_EQ(21u, ErrorKind(Cap(kProhibit)));
    // A camera that refuses the first read leaves no prohibition capability.
    EXPECT_FALSE(Bench(3).Create());
    EXPECT_EQ(21u, bench_->Object().error.GetCode());
}

}  // namespace
}  // namespace ov::proptest
