// Exposure mode, program shift, exposure compensation and the exposure indicator on the scripted
// device control: the mode list and its set (also refused), the shift and compensation in sixths of
// a stop by the EV interval, their availability, the device-status marker and the indicator's flag.
#include <cmath>
#include <map>

#include "ScriptedClassTest.h"
#include "capabilities/exposure/COvCapFlexibleProgram.h"
#include "capabilities/exposure/StopsRange.h"
#include "contracts/CapabilityIds.h"
#include "contracts/ErrorKinds.h"

namespace ov::proptest {
namespace {

constexpr u32 kMode = kOvCapId_ExposureMode;
constexpr u32 kShift = kOvCapId_FlexibleProgram;
constexpr u32 kComp = kOvCapId_ExposureComp;
constexpr u32 kIndicator = kOvCapId_ExposureStatus;
constexpr u32 kSet = kOvTARNCapOperation_Set;
constexpr u32 kUnavailable = kOvCapVisibility_ReadOnlyNow;
constexpr u32 kStatusKind = 68;  // what the status check reports while a bit is set

// The order matters because tests address modes by index: index 4 is mode 5, index 5 is mode 15
// and index 6 is mode 16. With eight entries, index 8 is the first one out of range.
const std::vector<u32> kAllModes = {0, 1, 2, 3, 5, 15, 16, 18};
// These are the first four entries of the full list, so a mode from 0 to 3 keeps its index when
// the list shrinks or grows.
const std::vector<u32> kSpotModes = {0, 1, 2, 3};

// --- Exposure mode ---

class ExposureModeTest : public ScriptedClassTest {
protected:
    // The lock value has to be in place before a bench is created, since without it the mode
    // offers no Set. The scripted answer looks at the camera member on each read, so a test
    // changes the camera's mode by plain assignment.
    void SetUp() override {
        ScriptedClassTest::SetUp();
        g_siblingStartValues[kOvCapId_LockCamera] = 1;  // the host holds the camera
        control_->Answer(GetSlotOf(kMode), [this](DeviceValueRecord& r) { r.value.current = camera; });
    }
    // Both variants create successfully. Without the aperture sibling the fault shows only when a
    // mode is set, which then fails with the Unexpected kind.
    PropertyBench& ModeBench(bool withAperture = true) {
        if (withAperture) {
            return Bench({kMode}, {kOvCapId_MovRecInCardStatus, kOvCapId_SpotWBMode, kOvCapId_Aperture},
                         {kOvCapId_LockCamera});
        }
        return Bench({kMode}, {kOvCapId_MovRecInCardStatus, kOvCapId_SpotWBMode}, {kOvCapId_LockCamera});
    }
    IOvUnknown* Mode() { return Cap(kMode); }

    i32 camera = 2;
};

TEST_F(ExposureModeTest, TheListShrinksWhileSpotWhiteBalanceMeasuresAndAnUnlistedModeKeepsTheHeldOne) {
    ASSERT_TRUE(ModeBench().Create()) << bench_->Object().error.GetCode();
    EXPECT_EQ(kAllModes, ListedValues(Mode()));
    EXPECT_EQ(2, ValueOf(Mode()));
    EXPECT_EQ(kSet, Operations(Mode()) & kSet);
    EXPECT_TRUE(bench_->TakeEvents().empty()) << "Initialize sends nothing";

    // Mode 2 is in both lists, so the shrinking list is reported as a single event 4 and the held
    // mode does not move.
    bench_->Sibling(kOvCapId_SpotWBMode).Push(1);
    EXPECT_EQ(kSpotModes, ListedValues(Mode()));
    EXPECT_EQ((Events{{4, kMode}}), bench_->TakeEvents());

    // The camera reports 5, which the short list lacks: the held mode stays.
    camera = 5;
    EXPECT_EQ(kSpotModes, ListedValues(Mode()));
    EXPECT_EQ(2, ValueOf(Mode()));
    EXPECT_EQ(2u, CurrentIndex(Mode()));

    // Held 16 when the list shrinks: neither it nor the camera's mode is listed, so the default entry.
    bench_->Sibling(kOvCapId_SpotWBMode).Push(0);
    camera = 16;
    // Listing the values is what fetches 16 from the camera, since ValueOf only returns what is
    // held. The order of these two checks therefore matters, and both are fatal because the next
    // step needs 16 to be the held mode.
    ASSERT_EQ(kAllModes, ListedValues(Mode()));
    ASSERT_EQ(16, ValueOf(Mode()));
    bench_->Sibling(kOvCapId_SpotWBMode).Push(1);
    EXPECT_EQ(0, ValueOf(Mode()));
    EXPECT_EQ(0u, CurrentIndex(Mode()));
}

TEST_F(ExposureModeTest, ChoosingAperturePriorityAgainWritesManualFirstAndTellsNobody) {
    camera = 1;
    ASSERT_TRUE(ModeBench().Create());
    Watch(kMode);
    EXPECT_EQ(kOvStep_Done, SetIndex(Mode(), 1));
    // Index 1 is mode 1, which the camera already has. The set goes through mode 3 first, so two
    // writes arrive in this order, while the held mode ends where it began and no watcher is told.
    EXPECT_EQ((std::vector<i32>{3, 1}), Written(SetSlotOf(kMode)));
    EXPECT_TRUE(notices_.ids.empty()) << "the mode did not change";
    EXPECT_EQ(1, ValueOf(Mode()));

    // Without clearing the log, the check after the next set would also see the 3 and the 1
    // written above.
    control_->calls.clear();
    TARNEnumRecord e{};
    // A set through the enum record takes its index from currentIndex. Index 4 of the full list is
    // mode 5, which differs from the held 1, so one write is enough and the watchers are told
    // once.
    e.currentIndex = 4;
    EXPECT_EQ(kOvStep_Done, Operate(Mode(), kOvTARNCommand_CapSet, kOvTARNDataType_EnumPtr, Ptr(&e)));
    EXPECT_EQ((std::vector<i32>{5}), Written(SetSlotOf(kMode)));
    EXPECT_EQ(5, ValueOf(Mode()));
    EXPECT_EQ((std::vector<u32>{kMode}), notices_.ids);
    EXPECT_TRUE(bench_->TakeEvents().empty()) << "the set itself fires nothing";
}

TEST_F(ExposureModeTest, ASetIsRefusedWithTheKindOfWhatIsWrong) {
    struct Case {
        const char* name;
        bool withAperture;
        i32 recording;
        u32 dataType;
        u32 index;
        u32 kind;
    };
    const Case cases[] = {
        {"a movie is recorded to the card", true, 1, kOvTARNDataType_Unsigned, 0, kOvErrorKind_NotPermitted},
        {"a float", true, 0, kOvTARNDataType_FloatPtr, 0, kOvErrorKind_WrongDataType},
        {"index 8 of eight entries", true, 0, kOvTARNDataType_Unsigned, 8, kOvErrorKind_BadValue},
        {"no aperture on the object", false, 0, kOvTARNDataType_Unsigned, 0, kOvErrorKind_Unexpected},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The value is written in each round, so the recording of the first case does not reach
        // the later ones. Each case breaks one condition only, and a new bench starts it without
        // an earlier error.
        g_siblingStartValues[kOvCapId_MovRecInCardStatus] = c.recording;
        ASSERT_TRUE(ModeBench(c.withAperture).Create());
        double value = 0;
        const TARNData data = c.dataType == kOvTARNDataType_Unsigned ? c.index : Ptr(&value);
        EXPECT_EQ(kOvStep_Failed, Operate(Mode(), kOvTARNCommand_CapSet, c.dataType, data));
        EXPECT_EQ(c.kind, ErrorKind(Mode()));
        // The refusals come before the device is touched: not even the first write of a mode may
        // have gone out.
        EXPECT_TRUE(Written(SetSlotOf(kMode)).empty());
    }
}

TEST_F(ExposureModeTest, ARefusedWriteLeavesTheWatchersTheModeTheCameraHas) {
    ASSERT_TRUE(ModeBench().Create());
    Watch(kMode);
    control_->Fail(SetSlotOf(kMode), 41);
    EXPECT_EQ(kOvStep_Failed, SetIndex(Mode(), 3));
    EXPECT_EQ(41u, ErrorKind(Mode()));
    EXPECT_EQ(2, ValueOf(Mode())) << "the value the mode watchers read goes back with the index";
    EXPECT_EQ(2u, CurrentIndex(Mode()));
    EXPECT_TRUE(notices_.ids.empty());

    // Refused for the camera's state (112): counts as done, the new mode stays.
    control_->Fail(SetSlotOf(kMode), kOvErrorKind_DeviceStateRefused);
    EXPECT_EQ(kOvStep_Done, SetIndex(Mode(), 1));
    EXPECT_EQ(1, ValueOf(Mode()));
    EXPECT_EQ((std::vector<u32>{kMode}), notices_.ids);

    // Aperture priority again: manual is taken, aperture priority refused. The camera is in manual now.
    notices_.ids.clear();
    control_->Succeed(SetSlotOf(kMode));
    // This camera refuses mode 1 with kind 41 and takes the others. Storing the accepted mode in
    // the member matters, because a later read must return what the camera now has.
    control_->On(SetSlotOf(kMode), [this](testsupport::DeviceCall& call) {
        if (call.liveRecord->value.current == 1) return control_->Refuse(41);
        camera = call.liveRecord->value.current;
        return true;
    });
    // Mode 1 is held from the step before, so this set writes 3 and then 1. The 3 is accepted and
    // the 1 refused: the set fails with 41, yet value, index and notice must all speak of mode 3.
    EXPECT_EQ(kOvStep_Failed, SetIndex(Mode(), 1));
    EXPECT_EQ(41u, ErrorKind(Mode()));
    EXPECT_EQ(3, ValueOf(Mode()));
    EXPECT_EQ(3u, CurrentIndex(Mode()));
    EXPECT_EQ((std::vector<u32>{kMode}), notices_.ids) << "the watchers hear of the mode the camera took";
}

TEST_F(ExposureModeTest, SetFollowsTheRecordingAndTheCameraLock) {
    g_siblingStartValues[kOvCapId_LockCamera] = 0;
    ASSERT_TRUE(ModeBench().Create());
    EXPECT_EQ(0u, Operations(Mode()) & kSet) << "the host does not hold the camera";
    EXPECT_TRUE(bench_->TakeEvents().empty());
    const std::pair<u32, i32> steps[] = {{kOvCapId_LockCamera, 1},
                                         {kOvCapId_MovRecInCardStatus, 1},
                                         {kOvCapId_MovRecInCardStatus, 0},
                                         {kOvCapId_LockCamera, 0}};
    // The expectation flips with each step: lock taken gives true, recording started false,
    // recording ended true, lock released false. Set needs both the lock and no recording, and
    // each change is announced by event 267 alone.
    bool settable = false;
    for (const auto& [id, value] : steps) {
        bench_->Sibling(id).Push(value);
        settable = !settable;
        EXPECT_EQ(settable, (Operations(Mode()) & kSet) != 0) << std::hex << id << " " << value;
        EXPECT_EQ((Events{{267, kMode}}), bench_->TakeEvents());
    }
    EXPECT_TRUE(Notice(Mode(), kOvCapId_ShutterSpeed));
    EXPECT_TRUE(bench_->TakeEvents().empty()) << "an id it does not watch";
}

TEST_F(ExposureModeTest, APushedModeIsTakenWhenListedAndNew) {
    ASSERT_TRUE(ModeBench().Create());
    Watch(kMode);
    // The count is taken after creation, which reads the camera itself. ValueOf is called three
    // times below and CurrentIndex once, so the one extra read expected at the end belongs to
    // CurrentIndex; the pushes add none.
    const int reads = control_->CallsTo(GetSlotOf(kMode));
    camera = 15;
    EXPECT_TRUE(Push(Mode(), 15));
    EXPECT_EQ(15, ValueOf(Mode()));
    EXPECT_EQ(5u, CurrentIndex(Mode()));
    EXPECT_EQ((Events{{6, kMode}}), bench_->TakeEvents());
    EXPECT_EQ((std::vector<u32>{kMode}), notices_.ids);
    // 15 is already held and 7 is not in the list. Both pushes still return true, so ignoring a
    // value is not reported as a failure.
    for (i32 ignored : {15, 7}) {
        EXPECT_TRUE(Push(Mode(), ignored));
        EXPECT_EQ(15, ValueOf(Mode()));
        EXPECT_TRUE(bench_->TakeEvents().empty()) << ignored;
    }
    EXPECT_EQ(reads, control_->CallsTo(GetSlotOf(kMode)) - 1) << "only the get above read the camera";
}

// --- Program shift and exposure compensation ---

class ExposureStopsTest : public ScriptedClassTest {
protected:
    void SetUp() override {
        ScriptedClassTest::SetUp();
        g_siblingStartValues[kOvCapId_ExposureMode] = 0;  // program
        for (u32 id : {kShift, kComp}) {
            // The id is captured by value because the loop variable is gone when the camera is
            // read later. The members are looked up at each read, so tests can change them after
            // creation.
            control_->Answer(GetSlotOf(id), [this, id](DeviceValueRecord& r) {
                r.list.current = id == kShift ? shift : comp;
                r.list.getSet = settable;
            });
        }
        // A set bit makes the check answer false with kind 68, but the status word is filled in
        // all the same. The capabilities have to use that word instead of treating the refusal as
        // an error.
        control_->On(WrapperPosition::CheckDeviceStatus, [this](testsupport::DeviceCall& call) {
            call.liveRecord->value.current = static_cast<i32>(status);
            return status == 0 || control_->Refuse(kStatusKind);
        });
    }
    PropertyBench& StopsBench() {
        return Bench({kShift, kComp},
                     {kOvCapId_EVInterval, kOvCapId_ExposureMode, kOvCapId_UserMode1, kOvCapId_UserMode2,
                      kOvCapId_UserMode3, kOvCapId_LiveViewSelector, kOvCapId_LiveViewStatus, kOvCapId_SpotWBMode});
    }

    // Both values are in sixths of a stop, as the camera reports them: 3 is half a stop and -30 is
    // minus five stops.
    i32 shift = 0;
    i32 comp = 0;
    // The camera hands this flag out for both values, but only the shift loses Set when it is 0.
    i32 settable = 1;
    u32 status = 0;
};

TEST_F(ExposureStopsTest, SixthsOfAStopRoundHalfAwayFromZero) {
    // The product with six is rounded: 0.25 gives 1.5 and so 2, -0.0833 gives -0.4998 and so 0,
    // and -0.0834 gives -0.5004 and so -1. Not-a-number becomes 0.
    const std::pair<double, i32> cases[] = {{0.25, 2}, {-0.25, -2}, {0.3333, 2},  {-5.0, -30},  {0.5, 3},
                                            {5.0, 30}, {0.0, 0},    {-0.0833, 0}, {-0.0834, -1}, {std::nan(""), 0}};
    for (const auto& [stops, sixths] : cases) EXPECT_EQ(sixths, StopsToSixths(stops)) << stops;
    EXPECT_DOUBLE_EQ(0.5, SixthsToStops(3));
    EXPECT_DOUBLE_EQ(-5.0, SixthsToStops(-30));
}

TEST_F(ExposureStopsTest, TheCompensationStepsByTheEVIntervalAndWritesSixths) {
    // Later reads must return what was written, otherwise the range read at the end of each round
    // would bring back the old compensation.
    control_->On(SetSlotOf(kComp), [this](testsupport::DeviceCall& call) {
        comp = call.liveRecord->value.current;  // the camera takes what is written
        return true;
    });
    ASSERT_TRUE(StopsBench().Create()) << bench_->Object().error.GetCode();
    struct Case {
        i32 evInterval;
        u32 steps;
        u32 index;
        double value;
        i32 written;
    };
    // Interval 0 steps by thirds over -5 to +5, which makes 10 * 3 + 1 = 31 steps with zero at
    // index 15, so index 16 is 1/3 stop or 2 sixths. Interval 1 steps by halves: 21 steps, zero at
    // index 10, and index 11 is 3 sixths.
    const Case cases[] = {
        {0, 31, 16, 1.0 / 3, 2},
        {0, 31, 0, -5.0, -30},
        {0, 31, 30, 5.0, 30},
        {1, 21, 11, 0.5, 3},
        {1, 21, 9, -0.5, -3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        bench_->Sibling(kOvCapId_EVInterval).Push(c.evInterval);
        control_->calls.clear();
        EXPECT_EQ(kOvStep_Done, SetIndex(Cap(kComp), c.index));
        EXPECT_NEAR(c.value, RealOf(Cap(kComp)), 1e-4);
        EXPECT_EQ((std::vector<i32>{c.written}), Written(SetSlotOf(kComp)));
        EXPECT_EQ(c.steps, RangeOf(Cap(kComp)).stepCount);
    }
    // A camera value between the steps is taken as it is.
    comp = -1;
    // The range is asked for only to make the capability read the camera; RealOf alone returns the
    // held value. With half-stop steps of 3 sixths, -1 lies on no step and must not be rounded to
    // one.
    RangeOf(Cap(kComp));
    EXPECT_NEAR(-1.0 / 6, RealOf(Cap(kComp)), 1e-12);
}

TEST_F(ExposureStopsTest, TheEVIntervalChangesTheStepCountsWithEvent4) {
    ASSERT_TRUE(StopsBench().Create());
    EXPECT_EQ(31u, RangeOf(Cap(kComp)).stepCount);
    EXPECT_EQ(31u, RangeOf(Cap(kShift)).stepCount);
    bench_->TakeEvents();
    bench_->Sibling(kOvCapId_EVInterval).Push(1);
    EXPECT_EQ(21u, RangeOf(Cap(kComp)).stepCount);
    EXPECT_EQ(21u, RangeOf(Cap(kShift)).stepCount);
    EXPECT_EQ((Events{{4, kShift}, {4, kComp}}), bench_->TakeEvents());
    bench_->Sibling(kOvCapId_EVInterval).Push(2);  // no interval they know: nothing changes
    EXPECT_EQ(21u, RangeOf(Cap(kComp)).stepCount);
    EXPECT_TRUE(bench_->TakeEvents().empty());
}

TEST_F(ExposureStopsTest, TheShiftIsClampedToFiveStops) {
    // 33 sixths would be 5.5 stops, so both the value in stops and the sixths kept for the device
    // stop at the limit, 5.0 and 30. Below, -40 ends at -30, which is step 0.
    shift = 33;
    ASSERT_TRUE(StopsBench().Create());
    EXPECT_DOUBLE_EQ(5.0, RealOf(Cap(kShift)));
    EXPECT_EQ(30, bench_->As<COvCapFlexibleProgram>(kShift)->DeviceSixths());
    shift = -40;
    EXPECT_EQ(0u, RangeOf(Cap(kShift)).stepIndex);
    EXPECT_DOUBLE_EQ(-5.0, RealOf(Cap(kShift)));
}

TEST_F(ExposureStopsTest, WhenTheShiftAndTheCompensationMayBeSet) {
    struct Case {
        const char* name;
        std::map<u32, i32> siblings;
        u32 status;
        i32 settableFlag;
        bool shiftSettable;
        bool compSettable;
    };
    const u32 mode = kOvCapId_ExposureMode;
    const Case cases[] = {
        {"program", {}, 0, 1, true, true},
        {"manual", {{mode, 3}}, 0, 1, false, true},
        {"mode 5", {{mode, 5}}, 0, 1, false, false},
        {"user setting of mode 13", {{mode, 15}, {kOvCapId_UserMode1, 24}}, 0, 1, false, false},
        {"device status bit 0", {}, 1, 1, false, true},
        {"the camera does not take a shift", {}, 0, 0, false, true},
        {"spot white balance", {{kOvCapId_SpotWBMode, 1}}, 0, 1, false, false},
        {"movie live view", {{kOvCapId_LiveViewSelector, 1}, {kOvCapId_LiveViewStatus, 1}}, 0, 1, false, true},
        {"photo live view", {{kOvCapId_LiveViewStatus, 1}}, 0, 1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Assigning the whole map drops the siblings of the previous case, so each row states
        // everything that differs from program mode.
        g_siblingStartValues = {{mode, 0}};
        for (const auto& [id, value] : c.siblings) g_siblingStartValues[id] = value;
        status = c.status;
        settable = c.settableFlag;
        ASSERT_TRUE(StopsBench().Create());
        const CapabilityDescription shiftDescription = DescriptionOf(Cap(kShift));
        EXPECT_EQ(c.shiftSettable, (shiftDescription.operations & kSet) != 0);
        // For the shift, losing Set and being marked unavailable go together. The compensation may
        // lose Set as well, but it does not get that mark in these cases.
        EXPECT_EQ(!c.shiftSettable, (shiftDescription.visibility & kUnavailable) != 0) << "unavailable when not settable";
        EXPECT_EQ(c.compSettable, (Operations(Cap(kComp)) & kSet) != 0);
        EXPECT_EQ(0u, DescriptionOf(Cap(kComp)).visibility & kUnavailable);
    }
}

TEST_F(ExposureStopsTest, TheSiblingsReactWithOneEvent) {
    ASSERT_TRUE(StopsBench().Create());
    bench_->TakeEvents();
    bench_->Sibling(kOvCapId_ExposureMode).Push(5);
    EXPECT_EQ((Events{{4, kShift}, {4, kComp}}), bench_->TakeEvents());
    // The shift re-reads at every notice it reacts to: a new value alone is event 6.
    bench_->Sibling(kOvCapId_ExposureMode).Push(0);
    bench_->TakeEvents();
    shift = 6;
    Watch(kShift);
    // Live view status alone leaves Set in place, as the photo live view case shows. The notice
    // still makes the shift read the camera, and the new 6 sixths are what gets reported.
    bench_->Sibling(kOvCapId_LiveViewStatus).Push(1);
    EXPECT_EQ((Events{{6, kShift}}), bench_->TakeEvents());
    EXPECT_EQ((std::vector<u32>{kShift}), notices_.ids);
    EXPECT_TRUE(Notice(Cap(kShift), kOvCapId_MovRecInCardStatus));
    EXPECT_TRUE(bench_->TakeEvents().empty()) << "an id it does not watch";
}

TEST_F(ExposureStopsTest, TheDeviceStatusMarkerTellsTheShiftsObserversOnlyWhenBit0Changed) {
    ASSERT_TRUE(StopsBench().Create());
    Watch(kShift);
    const int reads = control_->CallsTo(GetSlotOf(kShift));
    EXPECT_TRUE(PushReal(Cap(kShift), kOvFlexibleProgram_DeviceStatusMarker));
    EXPECT_TRUE(notices_.ids.empty());
    // The first marker found bit 0 as it was at creation and stayed silent. Now the bit differs,
    // so the observers are told, although the shift's value is the same and no event is sent.
    status = 1;
    EXPECT_TRUE(PushReal(Cap(kShift), kOvFlexibleProgram_DeviceStatusMarker));
    EXPECT_EQ((std::vector<u32>{kShift}), notices_.ids);
    EXPECT_EQ(reads, control_->CallsTo(GetSlotOf(kShift))) << "the marker is no shift to read";
    EXPECT_TRUE(bench_->TakeEvents().empty());
}

TEST_F(ExposureStopsTest, PushedValuesOfTheCamera) {
    ASSERT_TRUE(StopsBench().Create());
    Watch(kShift);
    Watch(kComp);
    bench_->TakeEvents();

    // The shift reads again: a new value is event 6, a withdrawn permission event 4.
    EXPECT_TRUE(PushReal(Cap(kShift), 0));
    EXPECT_TRUE(bench_->TakeEvents().empty());
    shift = -3;
    EXPECT_TRUE(PushReal(Cap(kShift), 1234)) << "the pushed value itself is not used";
    EXPECT_DOUBLE_EQ(-0.5, RealOf(Cap(kShift)));
    EXPECT_EQ((Events{{6, kShift}}), bench_->TakeEvents());
    settable = 0;
    EXPECT_TRUE(PushReal(Cap(kShift), 0));
    EXPECT_EQ(0u, Operations(Cap(kShift)) & kSet);
    EXPECT_EQ((Events{{4, kShift}}), bench_->TakeEvents());

    // The compensation takes the pushed sixths and only tells its observers.
    EXPECT_TRUE(PushReal(Cap(kComp), -4));
    EXPECT_NEAR(-2.0 / 3, RealOf(Cap(kComp)), 1e-12);
    EXPECT_TRUE(PushReal(Cap(kComp), -4));
    EXPECT_TRUE(bench_->TakeEvents().empty());
    // Five successful pushes leave two notices. The first push changed nothing, the withdrawn
    // permission changed no value, and the second -4 repeated the first.
    EXPECT_EQ((std::vector<u32>{kShift, kComp}), notices_.ids);

    control_->Fail(GetSlotOf(kShift), 23);
    EXPECT_FALSE(PushReal(Cap(kShift), 0));
    EXPECT_EQ(23u, ErrorKind(Cap(kShift)));
}

TEST_F(ExposureStopsTest, ASavedShiftIsClampedWrittenWhenSettableAndAnnounced) {
    ASSERT_TRUE(StopsBench().Create());
    Watch(kShift);
    EXPECT_TRUE(LoadReal(Cap(kShift), 1.5));
    EXPECT_EQ((std::vector<i32>{9}), Written(SetSlotOf(kShift)));
    EXPECT_EQ((std::vector<u32>{kShift}), notices_.ids);
    EXPECT_TRUE(LoadReal(Cap(kShift), 1.5)) << "the same value again";
    EXPECT_EQ(1u, Written(SetSlotOf(kShift)).size());
    // 12 stops are cut to 5.0 before the write, so the camera gets 30 sixths and the load still
    // succeeds.
    EXPECT_TRUE(LoadReal(Cap(kShift), 12.0));
    EXPECT_DOUBLE_EQ(5.0, RealOf(Cap(kShift)));
    EXPECT_EQ(30, Written(SetSlotOf(kShift)).back());

    // Not settable in manual: kept and announced, not written.
    bench_->Sibling(kOvCapId_ExposureMode).Push(3);
    control_->calls.clear();
    notices_.ids.clear();
    EXPECT_TRUE(LoadReal(Cap(kShift), -1.0));
    EXPECT_DOUBLE_EQ(-1.0, RealOf(Cap(kShift)));
    EXPECT_TRUE(Written(SetSlotOf(kShift)).empty());
    EXPECT_EQ((std::vector<u32>{kShift}), notices_.ids);

    EXPECT_FALSE(LoadReal(Cap(kShift), 1.0, 8));
    EXPECT_EQ(kOvErrorKind_BadValue, ErrorKind(Cap(kShift)));
    // A load needs a known interval, unlike the step counts, which just stay as they were when
    // interval 2 arrives.
    bench_->Sibling(kOvCapId_EVInterval).Push(2);
    EXPECT_FALSE(LoadReal(Cap(kShift), 1.0));
    EXPECT_EQ(kOvErrorKind_Unexpected, ErrorKind(Cap(kShift))) << "no EV interval it knows";
}

// --- Exposure indicator ---

TEST_F(ScriptedClassTest, TheExposureIndicatorIsHiddenByTheCamerasFlagWithOneEvent) {
    // Both are captured by reference, so assigning to them changes what the next read returns. -9
    // sixths make the -1.5 stops expected first.
    i32 indicator = -9;
    i32 flag = 0;
    control_->Answer(GetSlotOf(kIndicator), [&](DeviceValueRecord& r) { r.value.current = indicator; });
    control_->Answer(WrapperPosition::GetExposureStatusFlag, [&](DeviceValueRecord& r) { r.value.current = flag; });
    ASSERT_TRUE(Bench({kIndicator}, {}).Create());
    EXPECT_DOUBLE_EQ(-1.5, RealOf(Cap(kIndicator)));
    EXPECT_EQ(0u, DescriptionOf(Cap(kIndicator)).visibility & kUnavailable);

    flag = 1;
    indicator = 2;
    double value = 0;
    // One get reads flag and value together. Both have changed, yet a single event 4 covers them,
    // and 2 sixths come back as a third of a stop.
    EXPECT_EQ(kOvStep_Done, Operate(Cap(kIndicator), kOvTARNCommand_CapGet, kOvTARNDataType_FloatPtr, Ptr(&value)));
    EXPECT_DOUBLE_EQ(1.0 / 3, value);
    EXPECT_EQ(kUnavailable, DescriptionOf(Cap(kIndicator)).visibility & kUnavailable);
    EXPECT_EQ((Events{{4, kIndicator}}), bench_->TakeEvents());
    EXPECT_TRUE(PushReal(Cap(kIndicator), 0));
    EXPECT_TRUE(bench_->TakeEvents().empty()) << "the same flag and value again";
    indicator = 3;
    EXPECT_TRUE(PushReal(Cap(kIndicator), 0));
    EXPECT_EQ((Events{{6, kIndicator}}), bench_->TakeEvents());

    // A refused flag read is recorded; the indicator still reads.
    control_->Fail(WrapperPosition::GetExposureStatusFlag, 31);
    indicator = 6;
    // The pushed 0 is not used: the capability reads 6 sixths, which is 1.0. The flag cannot be
    // read, so the last known one stays and the indicator remains hidden.
    EXPECT_TRUE(PushReal(Cap(kIndicator), 0));
    EXPECT_DOUBLE_EQ(1.0, RealOf(Cap(kIndicator)));
    EXPECT_EQ(31u, ErrorKind(Cap(kIndicator)));
    EXPECT_EQ(kUnavailable, DescriptionOf(Cap(kIndicator)).visibility & kUnavailable);
    EXPECT_EQ(kOvStep_Failed, Operate(Cap(kIndicator), kOvTARNCommand_CapSet, kOvTARNDataType_FloatPtr, Ptr(&value)));
}

}  // namespace
}  // namespace ov::proptest
