// The enumerated camera settings of the third group on the scripted device control, all twenty-four
// on one object: what each describes, the camera's list with its fallbacks, the events of a camera
// change by class, who grants Set on which condition, and the members with something of their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "PropertyFixture.h"
#include "ScriptedCamera.h"
#include "contracts/CapabilityIds.h"
#include "contracts/ErrorKinds.h"
#include "framework/capability/CapabilityEvents.h"

namespace ov::proptest {
namespace {

using Events = std::vector<std::pair<u32, u32>>;
using Ids = std::set<u32>;

// Builds the enumerated settings together on one bench over a scripted device control and checks
// what a host and an observer see of them. A test changes the camera's side in lists_, userMode_
// or lensType_, then creates the bench or pushes a report, upon which the capability reads the
// camera again. The order matters: a script changed after the report goes unseen until the next
// one. Bench() replaces the previous bench, so capability pointers and sibling states end with it,
// while the scripted camera stays as it is until ResetCamera().
constexpr u32 kSet = kOvTARNCapOperation_Set;
constexpr u32 kSpotWB = kOvCapId_SpotWBMode;
constexpr u32 kRecording = kOvCapId_MovRecInCardStatus;
constexpr u32 kAfArea = kOvCapId_MovieAfAreaMode;
constexpr u32 kMonitorOff = kOvCapId_ChangeMonitorOffStatus;
constexpr u32 kZoomArea = kOvCapId_LiveViewZoomArea;

// One row of the family: text must match the description from GetCapInfo to the letter, and it
// also names the member in failure traces.
struct Member {
    u32 id;
    const char* text;
};

// The family, with the descriptions the host reads.
constexpr Member kMembers[] = {
    {kOvCapId_AFModeAtLiveView, "AF Mode At Live View"},
    {kOvCapId_ApplyLiveViewSetting, "ApplyLiveViewSetting"},
    {kOvCapId_AutoFlashIsoSensitivityControl, "AutoFlashIsoSensitivityControl"},
    {kOvCapId_ChangeMonitorOffStatus, "ChangeMonitorOffStatus"},
    {kOvCapId_CountUpMethod, "CountUpMethod"},
    {kOvCapId_DiffractionCompensation, "DiffractionCompensation"},
    {kOvCapId_DropFrame, "DropFrame"},
    {kOvCapId_ExtendedShutterSpeedsManual, "ExtendedShutterSpeedsManual"},
    {kOvCapId_HDMIOutputDataDepth, "HDMIOutputDataDepth"},
    {kOvCapId_HDRSaveIndividualImages, "HDRSaveIndividualImages"},
    {kOvCapId_LiveViewZoomArea, "LiveViewZoomArea"},
    {kOvCapId_LowLightAF, "LowLightAF"},
    {kOvCapId_MovieAfAreaMode, "MovieAfAreaMode"},
    {kOvCapId_MovieAfSpeedWhenToApply, "MovieAfSpeedWhenToApply"},
    {kOvCapId_MovieAutoDistortion, "MovieAutoDistortion"},
    {kOvCapId_MovieDiffractionCompensation, "MovieDiffractionCompensation"},
    {kOvCapId_MovieFocusMode, "MovieFocusMode"},
    {kOvCapId_MovieLogOutput, "MovieLogOutput"},
    {kOvCapId_MovieLogSetting, "MovieLogSetting"},
    {kOvCapId_MovieShakeGuard, "MovieShakeGuard"},
    {kOvCapId_MovieVignetteControl, "MovieVignetteControl"},
    {kOvCapId_RecordTimeCodes, "RecordTimeCodes"},
    {kOvCapId_ShakeGuard, "ShakeGuard"},
    {kOvCapId_StillCaptureModeSaveFrame, "StillCaptureModeSaveFrame"},
};

// Those refused by spot white balance and card recording alike.
const Ids kRefusedByBoth = {kOvCapId_AFModeAtLiveView,
                            kOvCapId_ApplyLiveViewSetting,
                            kOvCapId_AutoFlashIsoSensitivityControl,
                            kOvCapId_CountUpMethod,
                            kOvCapId_DiffractionCompensation,
                            kOvCapId_DropFrame,
                            kOvCapId_ExtendedShutterSpeedsManual,
                            kOvCapId_HDMIOutputDataDepth,
                            kOvCapId_HDRSaveIndividualImages,
                            kOvCapId_LowLightAF,
                            kOvCapId_MovieAfSpeedWhenToApply,
                            kOvCapId_MovieAutoDistortion,
                            kOvCapId_MovieDiffractionCompensation,
                            kOvCapId_MovieLogSetting,
                            kOvCapId_MovieVignetteControl,
                            kOvCapId_RecordTimeCodes,
                            kOvCapId_StillCaptureModeSaveFrame};

// Keeps the camera's state apart from the bench, so one test can build several benches in turn
// against the same or a changed camera. The read handlers are installed once in SetUp and serve
// each of those benches.
class EnumeratedSettings : public ::testing::Test {
public:  // the condition table's steps drive the bench
    void SetUp() override {
        // The device control is made by its member initializer, before SetUp runs, so g_live
        // already counts it. Taking one off gives the count that must be back once TearDown has
        // released the control.
        liveAtStart_ = g_live - 1;
        ResetCamera();
        for (const Member& m : kMembers) {
            // The handler looks the list up when the camera is read, not now, so a test may
            // replace lists_[id] after Create and the next read sees it. The id is copied because
            // m ends with the loop pass.
            control_->Answer(GetSlotOf(m.id), [this, id = m.id](DeviceValueRecord& r) { lists_[id].FillInto(r); });
        }
        control_->Answer(Position(WrapperPosition::GetUserMode),
                         [this](DeviceValueRecord& r) { r.value.current = userMode_; });
        control_->Answer(Position(WrapperPosition::GetLensType),
                         [this](DeviceValueRecord& r) { r.value.current = lensType_; });
    }
    void TearDown() override {
        // The bench goes before the live count is compared, since the capabilities it still held
        // would otherwise be counted as leaked.
        bench_.reset();
        // The start values are global, so a value left here would reach the siblings of the next
        // test.
        g_siblingStartValues.clear();
        control_->Release();
        EXPECT_EQ(liveAtStart_, g_live) << "a fake or capability outlived its test";
    }

    // Every list {0, 1, 2} at 1, settable; user setting 19; a lens with every control.
    void ResetCamera() {
        // The fields are the current value, the settable flag and the listed values; a fourth,
        // where given, is the camera's default value. Current and default are values, not indexes:
        // 1 in {0, 1, 2} happens to be both.
        for (const Member& m : kMembers) lists_[m.id] = ScriptedList{1, 1, {0, 1, 2}};
        userMode_ = 19;
        lensType_ = 0;
    }

    // Every member on one object, with the real user modes and fakes for the other siblings.
    PropertyBench& Bench() {
        // Assigning drops the bench of an earlier call, so pointers taken with Cap() before it
        // must not be used afterwards. The new bench is returned uncreated; the caller runs
        // Create() once the camera is scripted.
        bench_ = std::make_unique<PropertyBench>(control_, 7);
        bench_->WithEvents()
            .WithSiblings({kOvCapId_ExposureMode, kSpotWB, kRecording, kOvCapId_LiveViewStatus,
                           kOvCapId_LiveViewSelector, kOvCapId_MovieReleaseButton, kOvCapId_LensInfo})
            .WithBooleanExSibling(kOvCapId_EnableBracketing);
        // The user modes are real because part of the tested path runs through them: a dial change
        // makes them read the camera's user mode, and the mode watchers follow their value.
        for (u32 id : {kOvCapId_UserMode1, kOvCapId_UserMode2, kOvCapId_UserMode3}) bench_->With(ClassIdOf(id), id);
        for (const Member& m : kMembers) bench_->With(ClassIdOf(m.id), m.id);
        return *bench_;
    }
    IOvUnknown* Cap(u32 id) { return bench_->Find(id); }
    bool Settable(u32 id) { return (Operations(Cap(id)) & kSet) != 0; }
    TARNEnumRecord Header(u32 id) {
        // The record has no element array, so this get serves for the count and the indexes;
        // Listed() fetches the values in a second call.
        TARNEnumRecord e{};
        EXPECT_EQ(kOvStep_Done, Operate(Cap(id), kOvTARNCommand_CapGet, kOvTARNDataType_EnumPtr, Ptr(&e)));
        return e;
    }
    // The values a host's get array receives.
    std::vector<u32> Listed(u32 id) {
        TARNEnumRecord e = Header(id);
        // The host owns the array, so it is sized from elementCount before the second get: three
        // entries for {0, 1, 2}, none for an empty list.
        std::vector<u32> values(e.elementCount);
        e.elements = values.data();
        EXPECT_EQ(kOvStep_Done, Operate(Cap(id), kOvTARNCommand_CapGetArray, kOvTARNDataType_EnumPtr, Ptr(&e)));
        return values;
    }

    // A raw pointer with a reference to give back: TearDown calls Release() on it after the bench
    // is gone.
    testsupport::FakeDeviceControl* control_ = NewScriptedDeviceControl();
    // What the scripted camera answers for each member at its next read, by capability id.
    // Changing an entry alone tells the capability nothing; it takes a Push or a new bench.
    std::map<u32, ScriptedList> lists_;
    i32 userMode_ = 19;
    i32 lensType_ = 0;
    std::unique_ptr<PropertyBench> bench_;
    int liveAtStart_ = 0;
};

TEST_F(EnumeratedSettings, TheFactoryBuildsEveryMemberWhichDescribesItselfFromTheCamerasList) {
    ASSERT_TRUE(Bench().Create()) << bench_->Object().error.GetCode();
    EXPECT_TRUE(bench_->TakeEvents().empty()) << "Initialize sends nothing";
    for (const Member& m : kMembers) {
        SCOPED_TRACE(m.text);
        TARNCapInfoRecord info{};
        ASSERT_TRUE(static_cast<IOvCapability*>(Cap(m.id))->GetCapInfo(&info));
        EXPECT_EQ(m.id, info.capId);
        EXPECT_EQ(kOvTARNCapType_Enum, info.capType);
        EXPECT_EQ(4u, info.visibility);
        // The two masks differ by 4, the Set bit: 14 is 8 + 4 + 2 and 10 is 8 + 2. The movie log
        // output lacks it whatever the camera's flag says, which is why the condition table skips
        // that member.
        EXPECT_EQ(m.id == kOvCapId_MovieLogOutput ? 10u : 14u, info.operations);
        EXPECT_STREQ(m.text, info.description);
        EXPECT_EQ(1u, Header(m.id).currentIndex);
        // The AF area mode gives its entries as text, so its list is compared through Labels()
        // below: the codes 0, 1 and 2 become the three names.
        if (m.id != kAfArea) {
            EXPECT_EQ((std::vector<u32>{0, 1, 2}), Listed(m.id));
        }
    }
    EXPECT_EQ((std::vector<std::string>{"Single", "Auto", "Wide(S)"}), Labels(Cap(kAfArea)));

    // A get answers from the last refresh: the camera is not asked again.
    const std::size_t calls = control_->calls.size();
    for (const Member& m : kMembers) Header(m.id);
    EXPECT_EQ(calls, control_->calls.size());
}

TEST_F(EnumeratedSettings, AValueTheListLacksGivesWayToTheFallbackOrToNoEntry) {
    // The current and default fields are indexes into the list, whereas value is the camera value
    // behind the current index, or -1 when there is no entry.
    struct Case {
        u32 id;
        ScriptedList list;
        u32 current;  // index the host reads
        u32 defaultIndex;
        i32 value;  // GetValue
    };
    // In the first row the camera reports 5, which {3, 0, 4} lacks, so the fallback 0 is taken at
    // index 1, and the default 4 is found at index 2. For the vignette control neither 5 nor the
    // fallback is in {0, 1}, so the index becomes 2, the element count, which means no entry. The
    // AF area mode ignores the camera's default: its rows give 1, yet the default index is that of
    // 6, or 0 where 6 is missing.
    const Case cases[] = {
        {kOvCapId_AFModeAtLiveView, {5, 1, {3, 0, 4}, 4}, 1, 2, 0},      // fallback 0
        {kOvCapId_DiffractionCompensation, {5, 1, {0, 1}, 9}, 1, 1, 1},  // fallback 1, default too
        {kOvCapId_MovieFocusMode, {5, 1, {2, 3}, 3}, 0, 1, 2},           // fallback 2
        {kOvCapId_MovieVignetteControl, {5, 1, {0, 1}, 7}, 2, 2, -1},    // fallback unlisted too
        {kOvCapId_ApplyLiveViewSetting, {5, 1, {}, 7}, 0, 0, -1},        // empty list
        {kAfArea, {5, 1, {1, 6, 7}, 1}, 0, 1, 1},                        // first entry; default 6
        {kAfArea, {0, 1, {0, 1, 2}, 1}, 0, 0, 0},                        // no 6: the first entry
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.id);
        // The list must be in place before Create, because Initialize reads it and the gets below
        // answer from that read.
        lists_[c.id] = c.list;
        ASSERT_TRUE(Bench().Create()) << bench_->Object().error.GetCode();
        const TARNEnumRecord e = Header(c.id);
        EXPECT_EQ(c.current, e.currentIndex);
        EXPECT_EQ(c.defaultIndex, e.defaultIndex);
        EXPECT_EQ(c.value, ValueOf(Cap(c.id)));
    }
}

TEST_F(EnumeratedSettings, ACameraChangeIsReportedByTheClassesVariant) {
    // A row pairs the camera's state after the change with the events expected for that id, in the
    // order they are sent.
    struct Case {
        u32 id;
        ScriptedList after;  // each starts from {0, 1, 2}, value 1, settable
        Events events;
    };
    const auto E = [](u32 event, u32 id) { return std::pair<u32, u32>{event, id}; };
    const u32 kDiff = kOvCapId_DiffractionCompensation, kMovieDiff = kOvCapId_MovieDiffractionCompensation,
              kVignette = kOvCapId_MovieVignetteControl, kHdmi = kOvCapId_HDMIOutputDataDepth,
              kTimeCodes = kOvCapId_RecordTimeCodes, kAutoFlash = kOvCapId_AutoFlashIsoSensitivityControl;
    // Three things can change: the value, the list and the settable flag, and the rows show how
    // the classes rank them. With value and list both changed, kDiff sends 4 alone, while
    // kMovieDiff sends 4 and then 6. With value and flag both changed, kHdmi sends 4 but
    // kTimeCodes sends 6. A lost flag alone gives 267, except that kAfArea sends 4 and kDiff
    // nothing.
    const Case cases[] = {
        {kDiff, {2, 1, {0, 1, 2}}, {E(6, kDiff)}},
        {kDiff, {2, 1, {0, 1, 2, 3}}, {E(4, kDiff)}},
        {kDiff, {1, 0, {0, 1, 2}}, {}},  // keeps no flag
        {kMovieDiff, {2, 1, {0, 1, 2, 3}}, {E(4, kMovieDiff), E(6, kMovieDiff)}},
        {kMovieDiff, {1, 0, {0, 1, 2}}, {E(267, kMovieDiff)}},
        {kVignette, {2, 1, {0, 1, 2, 3}}, {E(4, kVignette)}},
        {kHdmi, {1, 0, {0, 1, 2}}, {E(267, kHdmi)}},
        {kHdmi, {2, 0, {0, 1, 2}}, {E(4, kHdmi)}},
        {kTimeCodes, {1, 0, {0, 1, 2}}, {E(267, kTimeCodes)}},
        {kTimeCodes, {2, 0, {0, 1, 2}}, {E(6, kTimeCodes)}},
        {kAutoFlash, {2, 1, {0, 1, 2}}, {E(6, kAutoFlash)}},
        {kMonitorOff, {2, 1, {0, 1, 2}}, {}},
        {kAfArea, {1, 0, {0, 1, 2}}, {E(4, kAfArea)}},
        {kAfArea, {2, 1, {0, 1, 2}}, {E(6, kAfArea)}},
        {kOvCapId_ShakeGuard, {1, 0, {0, 1, 2}}, {E(267, kOvCapId_ShakeGuard)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.id << " to " << c.after.current);
        // Several rows share an id, so the start state is restored; otherwise the second kDiff row
        // would begin at value 2 and show no change of value.
        lists_[c.id] = ScriptedList{1, 1, {0, 1, 2}};
        ASSERT_TRUE(Bench().Create());
        NoticeCounter counter;
        // The counter is a local of this pass, so it has to be detached at the end of the pass,
        // while the capability still exists.
        QueryRef<IOvIDObserverSubject>(Cap(c.id), kOvIID_IDObserverSubject)->Attach(&counter);
        lists_[c.id] = c.after;
        // The camera is read for the new state: 77 is in none of the lists, and the value checked
        // below is the scripted one.
        EXPECT_TRUE(Push(Cap(c.id), 77)) << "the pushed value is not used";
        // Changes elsewhere (the time codes' dependants) are not this class's.
        EXPECT_EQ(c.events, EventsOf(bench_->TakeEvents(), c.id));
        // Observers and host events are separate paths. The monitor switch sends no event for its
        // new value but still tells its observers, and the AF area mode sends 4 for a lost flag
        // without a word to them.
        EXPECT_EQ(c.after.current != 1, !counter.ids.empty()) << "observers hear of a new value";
        EXPECT_EQ(static_cast<i32>(c.after.current), ValueOf(Cap(c.id)));
        QueryRef<IOvIDObserverSubject>(Cap(c.id), kOvIID_IDObserverSubject)->Detach(&counter);
    }

    // A failed re-read keeps everything and fails.
    ASSERT_TRUE(Bench().Create());
    control_->Fail(GetSlotOf(kDiff), 21);
    // Value, list and length all differ from what is held, so a partly applied read would show in
    // the list or the events below.
    lists_[kDiff] = ScriptedList{2, 1, {2}};
    EXPECT_FALSE(Push(Cap(kDiff)));
    EXPECT_EQ(21u, ErrorKind(Cap(kDiff)));
    EXPECT_EQ((std::vector<u32>{0, 1, 2}), Listed(kDiff));
    EXPECT_TRUE(bench_->TakeEvents().empty());
}

TEST_F(EnumeratedSettings, EachMemberGrantsSetByItsOwnConditions) {
    // The refused set is exhaustive: a member outside it must still grant Set after the step, so a
    // condition that reaches too far fails as well as one that does not work.
    struct Case {
        const char* condition;
        // The step receives the fixture and reads bench_ when it runs, because a new bench is
        // built for each case after this table is made.
        std::function<void(EnumeratedSettings&)> apply;
        Ids refused;
    };
    // Spot white balance refuses two members more than recording does. The zoom area is in neither
    // set: these two conditions shorten its list and leave its Set bit alone.
    Ids spot = kRefusedByBoth;
    spot.insert({kOvCapId_MovieFocusMode, kAfArea});
    const Case cases[] = {
        {"nothing", [](EnumeratedSettings&) {}, {}},
        {"spot white balance", [](EnumeratedSettings& t) { t.bench_->Sibling(kSpotWB).Push(1); }, spot},
        {"card recording", [](EnumeratedSettings& t) { t.bench_->Sibling(kRecording).Push(1); }, kRefusedByBoth},
        // The dial on user setting 1, which holds a read-only mode: the user mode reads it and its
        // observers, the mode watchers among them, follow.
        {"read-only user setting",
         [](EnumeratedSettings& t) {
             // The camera's user mode is scripted before the dial moves, since the push is what
             // makes the user mode read it. With 23 three members refuse, with 20 in the next case
             // none, so it is the mode held that decides and not the dial position.
             t.userMode_ = 23;
             t.bench_->Sibling(kOvCapId_ExposureMode).Push(15);
         },
         {kOvCapId_AutoFlashIsoSensitivityControl, kOvCapId_HDRSaveIndividualImages, kOvCapId_LowLightAF}},
        {"user setting of a mode that may be set",
         [](EnumeratedSettings& t) {
             t.userMode_ = 20;
             t.bench_->Sibling(kOvCapId_ExposureMode).Push(15);
         },
         {}},
        {"bracketing",
         [](EnumeratedSettings& t) { t.bench_->Sibling(kOvCapId_EnableBracketing).Push(1); },
         {kOvCapId_HDRSaveIndividualImages}},
        {"no HDMI data depth",
         [](EnumeratedSettings& t) {
             // The data depth is a real member here, so its value is changed at the camera and
             // re-read by its own report. The movie log setting hears of the 0 as an observer; the
             // depth itself stays settable.
             t.lists_[kOvCapId_HDMIOutputDataDepth].current = 0;
             Push(t.Cap(kOvCapId_HDMIOutputDataDepth));
         },
         {kOvCapId_MovieLogSetting}},
        {"no time codes",
         [](EnumeratedSettings& t) {
             // As with the data depth, the dependants follow the value: count-up and drop frame
             // refuse at 0, while the time codes can still be set, or they could not be switched
             // on again.
             t.lists_[kOvCapId_RecordTimeCodes].current = 0;
             Push(t.Cap(kOvCapId_RecordTimeCodes));
         },
         {kOvCapId_CountUpMethod, kOvCapId_DropFrame}},
        {"lens without distortion control",
         [](EnumeratedSettings& t) {
             // The lens type comes from the camera and the lens info push is only the signal to
             // read it, so the type has to be set first.
             t.lensType_ = 0x200;
             t.bench_->Sibling(kOvCapId_LensInfo).Push(1);
         },
         {kOvCapId_MovieAutoDistortion}},
        {"movie release in movie live view",
         [](EnumeratedSettings& t) {
             // Compare the next case, which leaves out the live view status: there the
             // frame-saving setting stays settable and the zoom area refuses. Here live view is
             // on, so it is the other way round.
             t.bench_->Sibling(kOvCapId_LiveViewSelector).Push(1);
             t.bench_->Sibling(kOvCapId_MovieReleaseButton).Push(1);
             t.bench_->Sibling(kOvCapId_LiveViewStatus).Push(1);
         },
         {kOvCapId_StillCaptureModeSaveFrame}},
        // The zoom area follows live view from its first report on.
        {"release button alone, live view off",
         [](EnumeratedSettings& t) {
             t.bench_->Sibling(kOvCapId_LiveViewSelector).Push(1);
             t.bench_->Sibling(kOvCapId_MovieReleaseButton).Push(1);
         },
         {kZoomArea}},
        {"camera's flag off",
         [](EnumeratedSettings& t) {
             for (const Member& m : kMembers) {
                 // The flag is cleared for the whole family, but just the nine members below heed
                 // it; the others grant Set by their other conditions alone.
                 t.lists_[m.id].settable = 0;
                 Push(t.Cap(m.id));
             }
         },
         {kOvCapId_CountUpMethod, kOvCapId_DropFrame, kOvCapId_HDMIOutputDataDepth, kAfArea,
          kOvCapId_MovieDiffractionCompensation, kOvCapId_MovieShakeGuard, kOvCapId_MovieVignetteControl,
          kOvCapId_RecordTimeCodes, kOvCapId_ShakeGuard}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.condition);
        // Steps change lists, user mode and lens type, so the camera is reset before Create reads
        // it. The siblings need no reset, as they come new with the bench.
        ResetCamera();
        ASSERT_TRUE(Bench().Create());
        c.apply(*this);
        for (const Member& m : kMembers) {
            if (m.id == kOvCapId_MovieLogOutput) continue;  // never settable
            EXPECT_EQ(c.refused.count(m.id) == 0, Settable(m.id)) << m.text;
        }
    }
}

TEST_F(EnumeratedSettings, SetChangesAreReportedByNoticesWithFlag1Only) {
    Ids spot = kRefusedByBoth;
    spot.insert({kOvCapId_MovieFocusMode, kAfArea});
    // Initialize's own notices (flag 0) set the bits and send nothing.
    g_siblingStartValues[kSpotWB] = 1;
    ASSERT_TRUE(Bench().Create());
    EXPECT_TRUE(bench_->TakeEvents().empty());
    for (u32 id : spot) EXPECT_FALSE(Settable(id)) << std::hex << id;

    bench_->Sibling(kSpotWB).Push(0);
    // Twenty events are due: one for the zoom area and one for each of the nineteen refused
    // members, with 4 instead of 267 for the AF area mode.
    Events expected = {{4, kZoomArea}};  // its areas come back
    for (u32 id : spot) expected.emplace_back(id == kAfArea ? 4u : 267u, id);
    Events events = bench_->TakeEvents();
    // The order in which siblings reach the members is no part of the rule, so both lists are
    // sorted by id. Each id occurs once, which leaves no ties that could come out differently.
    std::sort(events.begin(), events.end(), [](auto& a, auto& b) { return a.second < b.second; });
    std::sort(expected.begin(), expected.end(), [](auto& a, auto& b) { return a.second < b.second; });
    EXPECT_EQ(expected, events);
    bench_->Sibling(kSpotWB).Push(0);
    EXPECT_TRUE(bench_->TakeEvents().empty()) << "nothing changed";
}

TEST_F(EnumeratedSettings, TheMonitorSwitchSendsTheChosenIndexAndWaitsForTheCamera) {
    // The camera starts at 0, so that sending index 1 and then 2 can be told from the value the
    // capability holds.
    lists_[kMonitorOff] = ScriptedList{0, 1, {0, 1, 2}};
    ASSERT_TRUE(Bench().Create());
    const CameraCommand command = CameraCommand::ChangeMonitorOffStatus;
    ASSERT_EQ(kOvStep_Done, Operate(Cap(kMonitorOff), kOvTARNCommand_CapSet, kOvTARNDataType_Unsigned, 1));
    ASSERT_EQ(1, control_->CallsTo(command));
    // The command carries the chosen index in param1, and the capability keeps its old index until
    // a report arrives.
    EXPECT_EQ(1, control_->calls.back().record.param1);
    EXPECT_EQ(0u, Header(kMonitorOff).currentIndex) << "the camera's report moves it";
    EXPECT_EQ(0, control_->CallsTo(SetSlotOf(kOvCapId_DiffractionCompensation)));
    TARNEnumRecord chosen{};
    // In this form of the set the host passes the whole record, of which the chosen index is what
    // reaches the camera.
    chosen.currentIndex = 2;
    EXPECT_EQ(kOvStep_Done, Operate(Cap(kMonitorOff), kOvTARNCommand_CapSet, kOvTARNDataType_EnumPtr, Ptr(&chosen)));
    EXPECT_EQ(2, control_->calls.back().record.param1);

    // A failKind of 0 marks a request the capability turns down itself; any other value is the
    // camera's answer to a command that was sent.
    struct Refusal {
        u32 dataType;
        TARNData data;
        u32 failKind;  // of the camera command, 0: none
        u32 step;
        u32 kind;
    };
    // Index 3 is one past the entries 0 to 2, and a Boolean is the wrong type, so neither sends a
    // command. A refusal for device state still returns Done but leaves its kind to be read, while
    // kind 41 fails the set and is passed on unchanged.
    const Refusal refusals[] = {
        {kOvTARNDataType_Unsigned, 3, 0, kOvStep_Failed, kOvErrorKind_BadValue},
        {kOvTARNDataType_Boolean, 1, 0, kOvStep_Failed, kOvErrorKind_WrongDataType},
        {kOvTARNDataType_Unsigned, 1, kOvErrorKind_DeviceStateRefused, kOvStep_Done, kOvErrorKind_DeviceStateRefused},
        {kOvTARNDataType_Unsigned, 1, 41, kOvStep_Failed, 41},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.kind);
        if (r.failKind != 0) control_->Fail(command, r.failKind);
        // Calls from earlier rows stay recorded, so the difference is compared: one more command
        // where the camera answered, none where the capability refused.
        const int before = control_->CallsTo(command);
        EXPECT_EQ(r.step, Operate(Cap(kMonitorOff), kOvTARNCommand_CapSet, r.dataType, r.data));
        EXPECT_EQ(r.kind, ErrorKind(Cap(kMonitorOff)));
        EXPECT_EQ(r.failKind != 0 ? 1 : 0, control_->CallsTo(command) - before);
        // Lifts the scripted failure, which would otherwise hold for the next row too.
        control_->Succeed(command);
    }
}

TEST_F(EnumeratedSettings, TheZoomAreaLeavesOutWhatTheCameraCannotShowAndNeedsLiveView) {
    // Recording leaves 256 and 1024 of these six; spot white balance takes out just 512 and 640.
    // The current 512 is dropped by both, so the loss of the current entry is tested as well.
    lists_[kZoomArea] = ScriptedList{512, 1, {256, 512, 640, 1024, 2048, 2560}};
    ASSERT_TRUE(Bench().Create());
    EXPECT_TRUE(Settable(kZoomArea)) << "until live view reports";
    NoticeCounter counter;
    QueryRef<IOvIDObserverSubject>(Cap(kZoomArea), kOvIID_IDObserverSubject)->Attach(&counter);

    bench_->Sibling(kRecording).Push(1);
    EXPECT_EQ((std::vector<u32>{256, 1024}), Listed(kZoomArea));
    // Index 2 equals the number of entries left and so means no entry.
    EXPECT_EQ(2u, Header(kZoomArea).currentIndex) << "512 left out, and no 0 to fall back on";
    EXPECT_EQ((Events{{4, kZoomArea}}), EventsOf(bench_->TakeEvents(), kZoomArea));
    EXPECT_EQ((std::vector<u32>{kZoomArea}), counter.ids);
    EXPECT_TRUE(Push(Cap(kZoomArea)));
    EXPECT_EQ((std::vector<u32>{256, 1024}), Listed(kZoomArea)) << "a camera report keeps them out";

    // Both conditions now hold and the shorter list wins. When recording ends, the list grows to
    // the one for spot white balance, not to the full one, so both states must be remembered.
    bench_->Sibling(kSpotWB).Push(1);
    EXPECT_EQ((std::vector<u32>{256, 1024}), Listed(kZoomArea)) << "recording still governs";
    bench_->Sibling(kRecording).Push(0);
    EXPECT_EQ((std::vector<u32>{256, 1024, 2048, 2560}), Listed(kZoomArea));
    bench_->Sibling(kSpotWB).Push(0);
    EXPECT_EQ((std::vector<u32>{256, 512, 640, 1024, 2048, 2560}), Listed(kZoomArea));
    EXPECT_EQ(1u, Header(kZoomArea).currentIndex);
    // Drops the events of the list changes, so that the check below sees just the two changes of
    // the Set bit.
    bench_->TakeEvents();

    // Any live view sibling's report ends the initial leniency: the selector's push makes the zoom
    // area look at the status, which is still off. Status 3 then counts as on, as 1 does in the
    // condition table.
    bench_->Sibling(kOvCapId_LiveViewSelector).Push(1);
    EXPECT_FALSE(Settable(kZoomArea)) << "live view is off";
    bench_->Sibling(kOvCapId_LiveViewStatus).Push(3);
    EXPECT_TRUE(Settable(kZoomArea));
    EXPECT_EQ((Events{{267, kZoomArea}, {267, kZoomArea}}), EventsOf(bench_->TakeEvents(), kZoomArea));
    QueryRef<IOvIDObserverSubject>(Cap(kZoomArea), kOvIID_IDObserverSubject)->Detach(&counter);
}

TEST_F(EnumeratedSettings, AnAfAreaCodeWithoutLabelFailsTheRebuildWithAKind) {
    // The rebuild stops at the first code without a label: 0 becomes "Single", 9 has none, and 6
    // is not reached although it has one.
    lists_[kAfArea] = ScriptedList{0, 1, {0, 9, 6}};
    ASSERT_TRUE(Bench().Create()) << "Initialize starts with what it has";
    EXPECT_EQ((std::vector<std::string>{"Single"}), Labels(Cap(kAfArea)));

    // Codes 0 to 7 are the labelled ones, and a good report after the failed start fills the list
    // completely.
    lists_[kAfArea] = ScriptedList{6, 1, {0, 1, 2, 3, 4, 5, 6, 7}};
    ASSERT_TRUE(Push(Cap(kAfArea)));
    EXPECT_EQ((std::vector<std::string>{"Single", "Auto", "Wide(S)", "Wide(L)", "Wide(L-people)", "Wide(L-animals)",
                                        "Auto(people)", "Auto(animals)"}),
              Labels(Cap(kAfArea)));
    bench_->TakeEvents();
    // Fails one entry in: 1 is taken as "Auto" and 8 has no label. The list has changed by then,
    // yet no event is sent.
    lists_[kAfArea] = ScriptedList{1, 1, {1, 8}};
    EXPECT_FALSE(Push(Cap(kAfArea)));
    EXPECT_EQ(kOvErrorKind_BadValue, ErrorKind(Cap(kAfArea))) << "a host must not read success";
    EXPECT_EQ((std::vector<std::string>{"Auto"}), Labels(Cap(kAfArea))) << "the entries so far, consistent";
    EXPECT_TRUE(bench_->TakeEvents().empty());
    // Index 0 now means "Auto", so the camera must receive code 1. Had labels and codes come apart
    // in the failed rebuild, 0 would go out instead.
    ASSERT_EQ(kOvStep_Done, Operate(Cap(kAfArea), kOvTARNCommand_CapSet, kOvTARNDataType_Unsigned, 0));
    ASSERT_EQ(1, control_->CallsTo(SetSlotOf(kAfArea)));
    EXPECT_EQ(1, control_->calls.back().record.value.current);

    // An empty list: no entry, nothing read past it.
    lists_[kAfArea] = ScriptedList{3, 1, {}};
    ASSERT_TRUE(Push(Cap(kAfArea)));
    EXPECT_TRUE(Labels(Cap(kAfArea)).empty());
    EXPECT_EQ(-1, ValueOf(Cap(kAfArea)));
}

TEST_F(EnumeratedSettings, ACameraThatCannotBeReadFailsInitializeExceptWhereItMayStartWithout) {
    struct Case {
        u16 slot;
        bool created;
    };
    // A failed read stops Initialize for the first two, and the factory then reports the camera's
    // own kind, 21. The two shake guards and the AF area mode start without their read.
    const Case cases[] = {
        {GetSlotOf(kOvCapId_LowLightAF), false},
        {Position(WrapperPosition::GetLensType), false},
        {GetSlotOf(kOvCapId_ShakeGuard), true},
        {GetSlotOf(kOvCapId_MovieShakeGuard), true},
        {GetSlotOf(kAfArea), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        control_->Fail(c.slot, 21);
        EXPECT_EQ(c.created, Bench().Create());
        if (!c.created) {
            EXPECT_EQ(21u, bench_->Object().error.GetCode());
        }
        // The control is shared by the passes, so the failure is lifted here, or the next bench
        // would fail for the wrong reason.
        control_->Succeed(c.slot);
    }
    control_->Fail(GetSlotOf(kOvCapId_ShakeGuard), 21);
    ASSERT_TRUE(Bench().Create());
    EXPECT_TRUE(Settable(kOvCapId_ShakeGuard)) << "settable until the camera says otherwise";
}

}  // namespace
}  // namespace ov::proptest
