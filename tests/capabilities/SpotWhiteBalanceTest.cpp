// Spot white balance, the preset protections and the automatic white-balance variant on the scripted
// device control: the spot mode's availability from its nineteen siblings (and its drop to 0 without a
// camera command), its writes that always go out, the commands and the measuring point that follow
// it, the reset's request, and the auto type's refusal of 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ScriptedClassTest.h"
#include "contracts/CapabilityIds.h"
#include "contracts/ErrorKinds.h"
#include "framework/capability/CapabilityEvents.h"

namespace ov::proptest {
namespace {

using testsupport::DeviceOp;

// Runs the spot white-balance classes and their relatives against a scripted device control and
// checks their operations, stored values, events and the commands they send. A test sets the
// sibling start values first, then calls Create with the classes it wants real; the remaining
// siblings in the list become fakes that it can push values through. Host actions go in through
// Operate, and their effects are read from the control's call log, the bench's event queue and the
// watcher's notices. The queue and the notices accumulate, so a test empties them before a step it
// wants to examine alone.
constexpr u32 kSpot = kOvCapId_SpotWBMode;
constexpr u32 kMeasure = kOvCapId_SpotWBMeasure;
constexpr u32 kArea = kOvCapId_SpotWBChangeArea;
constexpr u32 kDispEnd = kOvCapId_SpotWBResultDispEnd;
constexpr u32 kReset = kOvCapId_ResetWBMode;
constexpr u32 kAutoType = kOvCapId_WBAutoType;
constexpr u32 kSet = kOvTARNCapOperation_Set;
constexpr u32 kStart = kOvTARNCapOperation_Start;
constexpr u32 kReadOnlyNow = kOvCapVisibility_ReadOnlyNow;

// The position matters: index i holds the protection of preset i + 1, which the last test relies
// on for its trace.
constexpr u32 kProtect[] = {kOvCapId_WBPresetProtect1, kOvCapId_WBPresetProtect2, kOvCapId_WBPresetProtect3,
                            kOvCapId_WBPresetProtect4, kOvCapId_WBPresetProtect5, kOvCapId_WBPresetProtect6};
constexpr u32 kMovieProtect[] = {kOvCapId_MovieWBPresetProtect1, kOvCapId_MovieWBPresetProtect2,
                                 kOvCapId_MovieWBPresetProtect3, kOvCapId_MovieWBPresetProtect4,
                                 kOvCapId_MovieWBPresetProtect5, kOvCapId_MovieWBPresetProtect6};
// Integer siblings of the family (the mode watcher's four included).
constexpr u32 kIntegerSiblings[] = {
    kOvCapId_ExposureMode,     kOvCapId_WBMode,           kOvCapId_LiveViewStatus,
    kOvCapId_MovRecInCardStatus, kOvCapId_LiveViewSelector, kOvCapId_MovieWBMode,
    kOvCapId_UserMode1,        kOvCapId_UserMode2,        kOvCapId_UserMode3,
    kOvCapId_SpotWBMode,       kOvCapId_WBPresetProtect1, kOvCapId_WBPresetProtect2,
    kOvCapId_WBPresetProtect3, kOvCapId_WBPresetProtect4, kOvCapId_WBPresetProtect5,
    kOvCapId_WBPresetProtect6, kOvCapId_MovieWBPresetProtect1, kOvCapId_MovieWBPresetProtect2,
    kOvCapId_MovieWBPresetProtect3, kOvCapId_MovieWBPresetProtect4, kOvCapId_MovieWBPresetProtect5,
    kOvCapId_MovieWBPresetProtect6,
};

class SpotWhiteBalance : public ScriptedClassTest {
protected:
    // The classes named, fakes for every other sibling (lock camera a boolean one).
    bool Create(std::vector<u32> classes) {
        // The 7 is the device id that the tests later expect to find in the command records.
        bench_ = std::make_unique<PropertyBench>(control_, 7);
        bench_->WithEvents().WithBooleanSibling(kOvCapId_LockCamera);
        for (u32 id : kIntegerSiblings) {
            // A class under test must not also be bound as a fake, or two objects would stand for
            // the same id.
            if (std::find(classes.begin(), classes.end(), id) == classes.end()) bench_->WithSiblings({id});
        }
        for (u32 id : classes) bench_->With(ClassIdOf(id), id);
        return bench_->Create();
    }
    // The state in which spot white balance may be used: the camera locked in live view, the selector
    // at 1, preset 3 in effect through the still white balance, unprotected, manual exposure.
    static void SpotUsable() {
        // Assigns the whole map, so overrides left by an earlier case disappear. It has to run
        // before Create, when the siblings take their start values. Movie white balance 15 hands
        // the choice to the still white balance, whose 9 selects preset 3.
        g_siblingStartValues = {{kOvCapId_LiveViewStatus, 3}, {kOvCapId_LockCamera, 1}, {kOvCapId_LiveViewSelector, 1},
                                {kOvCapId_MovieWBMode, 15},   {kOvCapId_WBMode, 9},    {kOvCapId_ExposureMode, 3}};
    }
    // Meant for ids that Create bound as fakes. A class under test receives a camera value through
    // Push on its own capability instead, as the spot mode does further down.
    void PushSibling(u32 id, i32 value) { bench_->Sibling(id).Push(value); }
    u32 SetValue(u32 id, u32 value) { return Operate(Cap(id), kOvTARNCommand_CapSet, kOvTARNDataType_Unsigned, value); }
    u32 Start(u32 id) { return Operate(Cap(id), kOvTARNCommand_CapStart, kOvTARNDataType_Null, 0); }
    u32 SetPoint(i32 x, i32 y) {
        // The point lives on this stack frame and is passed by address, so it is valid only for
        // the duration of the call.
        TARNPointRecord point{x, y};
        return Operate(Cap(kArea), kOvTARNCommand_CapSet, kOvTARNDataType_PointPtr, Ptr(&point));
    }
    // Picks one command out of the control's full call log, in the order sent. The entries are
    // copies, so a result kept by a test does not grow or change with later calls.
    std::vector<testsupport::DeviceCall> Commands(CameraCommand command) const {
        std::vector<testsupport::DeviceCall> out;
        for (const auto& call : control_->calls) {
            if (call.op == DeviceOp::RunCameraCommand && call.code == static_cast<u32>(command)) out.push_back(call);
        }
        return out;
    }
    bool Settable(u32 id) { return (Operations(Cap(id)) & kSet) != 0; }
};

TEST_F(SpotWhiteBalance, EveryClassIsBuiltByTheFactoryAndDescribesItself) {
    // SpotUsable is not called here, so the rows describe the classes without live view. The
    // measure, area and display-end rows carry the read-only flag, while the spot mode loses its
    // Set without gaining that flag, and the reset is available from the start.
    const CapInfoRow rows[] = {
        {kSpot, kOvTARNCapType_Unsigned, 4, 0x12, "Spot WB Mode"},  // unavailable: nothing is in live view
        {kMeasure, kOvTARNCapType_Process, 4 | kReadOnlyNow, 0, "Spot WB Measure"},
        {kArea, kOvTARNCapType_Point, 4 | kReadOnlyNow, 0, "Spot WB Change Area"},
        {kDispEnd, kOvTARNCapType_Process, 4 | kReadOnlyNow, 0, "Spot WB Result Disp End"},
        {kReset, kOvTARNCapType_Process, 4, 1, "Reset WBMode"},
        {kOvCapId_WBPresetProtect1, kOvTARNCapType_Unsigned, 4, 0x16, "WBPreset Protect1"},
        {kOvCapId_WBPresetProtect2, kOvTARNCapType_Unsigned, 4, 0x16, "WBPreset Protect2"},
        {kOvCapId_WBPresetProtect3, kOvTARNCapType_Unsigned, 4, 0x16, "WBPreset Protect3"},
        {kOvCapId_WBPresetProtect4, kOvTARNCapType_Unsigned, 4, 0x16, "WBPreset Protect4"},
        {kOvCapId_WBPresetProtect5, kOvTARNCapType_Unsigned, 4, 0x16, "WBPreset Protect5"},
        {kOvCapId_WBPresetProtect6, kOvTARNCapType_Unsigned, 4, 0x16, "WBPreset Protect6"},
        {kAutoType, kOvTARNCapType_Unsigned, 4, 0x16, "WB Auto Type"},
    };
    // The same rows choose the classes to build and the values to expect, so a new row is enough
    // to cover another class.
    std::vector<u32> classes;
    for (const CapInfoRow& row : rows) classes.push_back(row.id);
    ASSERT_TRUE(Create(classes)) << bench_->Object().error.GetCode();
    for (const CapInfoRow& row : rows) ExpectCapInfo(Cap(row.id), row);
    EXPECT_EQ(3, ValueOf(Cap(kAutoType)));
    EXPECT_EQ(0, ValueOf(Cap(kSpot)));
    // Building and describing the classes must leave the camera alone; a mode found unavailable at
    // the start sends no end command either.
    EXPECT_EQ(0, control_->CallsTo(testsupport::DeviceKey(DeviceOp::RunCameraCommand)));
}

TEST_F(SpotWhiteBalance, TheModeIsAvailableOnlyWithTheCameraLockedInLiveViewAndAnUnprotectedPreset) {
    struct Case {
        const char* what;
        std::vector<std::pair<u32, i32>> siblings;
        bool available;
    };
    // Each case changes the usable state by the values listed. A movie value picks the preset six
    // below it, so 8 is preset 2 and 12 is preset 6, and then the movie protections count instead
    // of the still ones. That is why protecting still preset 3 does no harm when the movie value
    // is 8.
    const Case cases[] = {
        {"the usable state", {}, true},
        {"preset 3 protected", {{kOvCapId_WBPresetProtect3, 1}}, false},
        {"another preset's protection", {{kOvCapId_WBPresetProtect2, 1}}, true},
        {"still white balance not a preset", {{kOvCapId_WBMode, 2}}, false},
        {"movie white balance of its own", {{kOvCapId_MovieWBMode, 13}}, false},
        {"movie preset 2, unprotected", {{kOvCapId_MovieWBMode, 8}, {kOvCapId_WBPresetProtect3, 1}}, true},
        {"movie preset 2, protected", {{kOvCapId_MovieWBMode, 8}, {kOvCapId_MovieWBPresetProtect2, 1}}, false},
        {"movie preset 6, protected", {{kOvCapId_MovieWBMode, 12}, {kOvCapId_MovieWBPresetProtect6, 1}}, false},
        {"live view in another state", {{kOvCapId_LiveViewStatus, 4}}, false},
        {"camera not locked", {{kOvCapId_LockCamera, 0}}, false},
        {"recording to the card", {{kOvCapId_MovRecInCardStatus, 1}}, false},
        {"live-view selector 0", {{kOvCapId_LiveViewSelector, 0}}, false},
        {"exposure mode 16 (user setting)", {{kOvCapId_ExposureMode, 16}}, false},
        {"exposure mode 5", {{kOvCapId_ExposureMode, 5}}, false},
        {"exposure mode 18", {{kOvCapId_ExposureMode, 18}}, false},
        {"exposure mode 1", {{kOvCapId_ExposureMode, 1}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SpotUsable();
        // The overrides come after SpotUsable, which would otherwise wipe them, and before Create,
        // which needs them.
        for (const auto& [id, value] : c.siblings) g_siblingStartValues[id] = value;
        ASSERT_TRUE(Create({kSpot}));
        EXPECT_EQ(c.available, Settable(kSpot));
        // Assigning a new bench would build it before destroying the old one; resetting here keeps
        // the benches of two cases from existing together.
        bench_.reset();
    }
}

TEST_F(SpotWhiteBalance, LosingAvailabilityDropsTheHeldModeWithoutTellingTheCamera) {
    SpotUsable();
    ASSERT_TRUE(Create({kSpot}));
    // The watcher is attached before the first set, and its notices are cleared with the events
    // below, so what follows comes from the loss of availability alone.
    Watch(kSpot);
    ASSERT_EQ(kOvStep_Done, SetValue(kSpot, 1));
    ASSERT_EQ(1u, Commands(CameraCommand::StartSpotWBMode).size());
    bench_->TakeEvents();
    notices_.ids.clear();

    // Preset 3 is the one in effect, so protecting it makes the mode unavailable while it holds 1.
    PushSibling(kOvCapId_WBPresetProtect3, 1);
    EXPECT_EQ(0, ValueOf(Cap(kSpot)));
    EXPECT_FALSE(Settable(kSpot));
    // The comparison keeps the order: the drop of the value is reported before the change of the
    // operations.
    EXPECT_EQ((Events{{kOvCapEvent_ValueChanged, kSpot}, {kOvCapEvent_AvailabilityChanged, kSpot}}),
              bench_->TakeEvents());
    EXPECT_EQ(std::vector<u32>{kSpot}, notices_.ids);
    EXPECT_TRUE(Commands(CameraCommand::EndSpotWBMode).empty()) << "the camera is not told";

    // Unavailable at 0 already: only the operations are reported; a set is refused.
    PushSibling(kOvCapId_WBPresetProtect3, 0);
    // Removing the protection makes the mode available again but does not bring back the 1 it
    // held, as the missing value event shows.
    EXPECT_EQ((Events{{kOvCapEvent_AvailabilityChanged, kSpot}}), bench_->TakeEvents());
    PushSibling(kOvCapId_LockCamera, 0);
    EXPECT_EQ((Events{{kOvCapEvent_AvailabilityChanged, kSpot}}), bench_->TakeEvents());
    EXPECT_EQ(kOvStep_Failed, SetValue(kSpot, 1));
    EXPECT_EQ(kOvErrorKind_NotPermitted, ErrorKind(Cap(kSpot)));
    // The count is still the one from the first set, so the refused set was stopped before it
    // reached the camera.
    EXPECT_EQ(1u, Commands(CameraCommand::StartSpotWBMode).size());
}

TEST_F(SpotWhiteBalance, EverySetIsWrittenAndToldEvenWhenTheValueIsHeldAlready) {
    SpotUsable();
    ASSERT_TRUE(Create({kSpot}));
    Watch(kSpot);
    ASSERT_EQ(kOvStep_Done, SetValue(kSpot, 1));
    u32 pointed = 1;
    // The second set passes the same 1 through a pointer, so both ways of handing over a value are
    // shown to send the command again.
    ASSERT_EQ(kOvStep_Done,
              Operate(Cap(kSpot), kOvTARNCommand_CapSet, kOvTARNDataType_UnsignedPtr, Ptr(&pointed)));
    const auto starts = Commands(CameraCommand::StartSpotWBMode);
    ASSERT_EQ(2u, starts.size());
    // The start command carries 0 in param1 and the end command further down carries 1.
    EXPECT_EQ(0, starts[0].record.param1);
    EXPECT_EQ(7, starts[0].record.deviceId);
    EXPECT_EQ((std::vector<u32>{kSpot, kSpot}), notices_.ids);
    // The queue has not been emptied since Create, so this also shows that building the class
    // reported nothing.
    EXPECT_TRUE(bench_->TakeEvents().empty()) << "a host's own set fires no event";

    // Any other value ends it. A get never asks the camera.
    ASSERT_EQ(kOvStep_Done, SetValue(kSpot, 2));
    const auto ends = Commands(CameraCommand::EndSpotWBMode);
    ASSERT_EQ(1u, ends.size());
    EXPECT_EQ(1, ends[0].record.param1);
    const std::size_t calls = control_->calls.size();
    // Starts at 9, a value the mode never held, so a get that left the variable untouched would
    // fail the check.
    u32 got = 9;
    ASSERT_EQ(kOvStep_Done, Operate(Cap(kSpot), kOvTARNCommand_CapGet, kOvTARNDataType_UnsignedPtr, Ptr(&got)));
    EXPECT_EQ(2u, got);
    EXPECT_EQ(calls, control_->calls.size());

    // A refusal restores the value: kind 112 counts as done, another kind fails; a wrong data type is kind 2.
    control_->Fail(CameraCommand::StartSpotWBMode, kOvErrorKind_DeviceStateRefused);
    EXPECT_EQ(kOvStep_Done, SetValue(kSpot, 1));
    EXPECT_EQ(2, ValueOf(Cap(kSpot)));
    control_->Fail(CameraCommand::StartSpotWBMode, kOvErrorKind_DeviceLost);
    EXPECT_EQ(kOvStep_Failed, SetValue(kSpot, 1));
    EXPECT_EQ(kOvErrorKind_DeviceLost, ErrorKind(Cap(kSpot)));
    EXPECT_EQ(2, ValueOf(Cap(kSpot)));
    EXPECT_EQ(kOvStep_Failed, Operate(Cap(kSpot), kOvTARNCommand_CapSet, kOvTARNDataType_Integer, 1));
    EXPECT_EQ(kOvErrorKind_WrongDataType, ErrorKind(Cap(kSpot)));

    // A value the camera pushes: stored, told and reported once.
    notices_.ids.clear();
    // The first push changes the held 2 to 0 and is reported; the second finds 0 already stored
    // and stays silent. This differs from a host's set, which goes out even when nothing changes.
    ASSERT_TRUE(Push(Cap(kSpot), 0));
    ASSERT_TRUE(Push(Cap(kSpot), 0));
    EXPECT_EQ(std::vector<u32>{kSpot}, notices_.ids);
    // The queue was last emptied before the set of 2, so the single event also shows that neither
    // that set nor the refused ones reported anything.
    EXPECT_EQ((Events{{kOvCapEvent_ValueChanged, kSpot}}), bench_->TakeEvents());
}

TEST_F(SpotWhiteBalance, TheCommandsAndThePointFollowTheModeTheResultDisplayEndFollowsLiveView) {
    SpotUsable();
    // The spot mode is a real class here, so its changes reach the other real classes through
    // their own observation rather than through a fake's push.
    ASSERT_TRUE(Create({kSpot, kMeasure, kArea, kDispEnd, kReset}));
    // Spot white balance may be used but is still off, so the measure and the point offer nothing,
    // while the display end needs only live view.
    EXPECT_EQ(0u, Operations(Cap(kMeasure)));
    EXPECT_EQ(0u, Operations(Cap(kArea)));
    EXPECT_EQ(kStart, Operations(Cap(kDispEnd)));
    EXPECT_EQ(kStart, Operations(Cap(kReset)));
    bench_->TakeEvents();

    ASSERT_EQ(kOvStep_Done, SetValue(kSpot, 1));
    EXPECT_EQ(kStart, Operations(Cap(kMeasure)));
    EXPECT_EQ(4u, DescriptionOf(Cap(kMeasure)).visibility);
    EXPECT_EQ(kSet, Operations(Cap(kArea)));
    EXPECT_EQ(4u, DescriptionOf(Cap(kArea)).visibility);
    EXPECT_EQ(0u, Operations(Cap(kReset)));
    EXPECT_EQ(4u | kReadOnlyNow, DescriptionOf(Cap(kReset)).visibility);
    EXPECT_EQ(kStart, Operations(Cap(kDispEnd))) << "it does not depend on the spot mode";
    Events events = bench_->TakeEvents();
    // The events share one code, so sorting orders them by capability id and the check does not
    // depend on which class reacts first. The spot mode itself is absent because the host set it.
    std::sort(events.begin(), events.end());
    EXPECT_EQ((Events{{kOvCapEvent_AvailabilityChanged, kReset},
                      {kOvCapEvent_AvailabilityChanged, kMeasure},
                      {kOvCapEvent_AvailabilityChanged, kArea}}),
              events);

    // The measure and the result-display end name the object's third id; the reset names none.
    bench_->Object().ids.SetThirdId(0x55);
    ASSERT_EQ(kOvStep_Done, Start(kMeasure));
    ASSERT_EQ(kOvStep_Done, Start(kDispEnd));
    EXPECT_EQ(0x55u, Commands(CameraCommand::SpotWBMeasure).at(0).record.thirdId);
    EXPECT_EQ(0x55u, Commands(CameraCommand::SpotWBResultDispEnd).at(0).record.thirdId);
    // The reset is refused because the spot mode is still on from the set above.
    EXPECT_EQ(kOvStep_Failed, Start(kReset));
    EXPECT_EQ(kOvErrorKind_NotPermitted, ErrorKind(Cap(kReset)));

    // The point goes out as it is, a negative x included; a get is refused.
    ASSERT_EQ(kOvStep_Done, SetPoint(-12, 340));
    ASSERT_EQ(1u, Commands(CameraCommand::SpotWBChangeArea).size());
    EXPECT_EQ(-12, Commands(CameraCommand::SpotWBChangeArea)[0].record.param1);
    EXPECT_EQ(340, Commands(CameraCommand::SpotWBChangeArea)[0].record.param2);
    TARNPointRecord got{};
    EXPECT_EQ(kOvStep_Failed, Operate(Cap(kArea), kOvTARNCommand_CapGet, kOvTARNDataType_PointPtr, Ptr(&got)));
    EXPECT_EQ(kOvErrorKind_NotPermitted, ErrorKind(Cap(kArea)));
    EXPECT_EQ(kOvStep_Failed, Operate(Cap(kArea), kOvTARNCommand_CapSet, kOvTARNDataType_Unsigned, 1));
    EXPECT_EQ(kOvErrorKind_WrongDataType, ErrorKind(Cap(kArea)));

    // Refusals: a command's kind 112 still fails; the point's restores it and counts as done.
    control_->Fail(CameraCommand::SpotWBMeasure, kOvErrorKind_DeviceStateRefused);
    // The same refusal that a set treats as done is a failure for a command, because there is no
    // stored value to restore.
    EXPECT_EQ(kOvStep_Failed, Start(kMeasure));
    EXPECT_EQ(kOvErrorKind_DeviceStateRefused, ErrorKind(Cap(kMeasure)));
    control_->Fail(CameraCommand::SpotWBChangeArea, kOvErrorKind_DeviceStateRefused);
    EXPECT_EQ(kOvStep_Done, SetPoint(1, 1));
    control_->Fail(CameraCommand::SpotWBChangeArea, kOvErrorKind_DeviceLost);
    EXPECT_EQ(kOvStep_Failed, SetPoint(2, 2));
    // Both refused points, (1, 1) and (2, 2), must have been rolled back to the last accepted one.
    // Starting from zero keeps an unanswered read from passing.
    i32 x = 0;
    i32 y = 0;
    QueryRef<IOvTransPoint>(Cap(kArea), kOvIID_TransPoint)->GetValue(&x, &y);
    EXPECT_EQ(-12, x);
    EXPECT_EQ(340, y);

    // Live view ending withdraws the result-display end (and the spot mode with it).
    PushSibling(kOvCapId_LiveViewStatus, 0);
    EXPECT_EQ(0u, Operations(Cap(kDispEnd)));
    EXPECT_EQ(0, ValueOf(Cap(kSpot)));
    EXPECT_EQ(0u, Operations(Cap(kMeasure)));
    EXPECT_EQ(kStart, Operations(Cap(kReset)));
    // Recording to the card withdraws the reset.
    PushSibling(kOvCapId_MovRecInCardStatus, 1);
    EXPECT_EQ(0u, Operations(Cap(kReset)));
}

TEST_F(SpotWhiteBalance, TheResetSendsItsCommandWithoutASecondId) {
    // No usable state is prepared, since the reset does not need live view or a locked camera.
    ASSERT_TRUE(Create({kReset}));
    bench_->Object().ids.SetThirdId(0x55);
    ASSERT_EQ(kOvStep_Done, Start(kReset));
    const auto resets = Commands(CameraCommand::ResetWBMode);
    ASSERT_EQ(1u, resets.size());
    // The object has a third id at this point, so the 0 shows that the reset leaves it out of its
    // record rather than there being none to send.
    EXPECT_EQ(0u, resets[0].record.thirdId);
    EXPECT_EQ(7, resets[0].record.deviceId);
    EXPECT_EQ(kOvStep_Failed, Operate(Cap(kReset), kOvTARNCommand_CapSet, kOvTARNDataType_Unsigned, 1));
    EXPECT_EQ(kOvErrorKind_NotPermitted, ErrorKind(Cap(kReset)));
    PushSibling(kSpot, 1);
    EXPECT_EQ(0u, Operations(Cap(kReset)));
}

TEST_F(SpotWhiteBalance, TheAutoTypeRefusesZeroAndStaysSettableWhileRecordingOnlyUnderThePhotoWhiteBalance) {
    ASSERT_TRUE(Create({kAutoType}));
    EXPECT_EQ(kOvStep_Failed, SetValue(kAutoType, 0));
    EXPECT_EQ(kOvErrorKind_BadValue, ErrorKind(Cap(kAutoType)));
    EXPECT_EQ(3, ValueOf(Cap(kAutoType)));
    // The 0 is rejected before anything is written, and the 3 from the start stays in place.
    EXPECT_TRUE(Written(SetSlotOf(kAutoType)).empty());
    ASSERT_EQ(kOvStep_Done, SetValue(kAutoType, 2));
    EXPECT_EQ(std::vector<i32>{2}, Written(SetSlotOf(kAutoType)));

    // This walks the white-balance rule step by step: recording with 15 is allowed, recording with
    // 13 is refused, 13 without recording is allowed, and spot white balance refuses even without
    // recording.
    PushSibling(kOvCapId_MovieWBMode, 15);
    PushSibling(kOvCapId_MovRecInCardStatus, 1);
    EXPECT_TRUE(Settable(kAutoType));
    PushSibling(kOvCapId_MovieWBMode, 13);
    EXPECT_FALSE(Settable(kAutoType));
    PushSibling(kOvCapId_MovRecInCardStatus, 0);
    EXPECT_TRUE(Settable(kAutoType));
    PushSibling(kSpot, 1);
    EXPECT_FALSE(Settable(kAutoType));
}

TEST_F(SpotWhiteBalance, PresetProtectionsAreReadAtTheStartAndLockedBySpotWhiteBalance) {
    std::vector<u32> classes(std::begin(kProtect), std::end(kProtect));
    for (std::size_t i = 0; i < std::size(kProtect); ++i) {
        // The answers alternate, so presets 1, 3 and 5 start protected and the others do not; a
        // class reading a neighbour's slot would show the wrong value. The index is captured by
        // value because the answer is used after the loop has moved on.
        control_->Answer(GetSlotOf(kProtect[i]), [i](DeviceValueRecord& r) { r.value.current = i % 2 == 0 ? 1 : 0; });
    }
    ASSERT_TRUE(Create(classes));
    for (std::size_t i = 0; i < std::size(kProtect); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(i % 2 == 0 ? 1 : 0, ValueOf(Cap(kProtect[i])));
        // Writes the opposite of what was read, so preset 1 goes from 1 to 0 and preset 2 from 0
        // to 1. The exact list for each slot shows that no other class wrote there.
        ASSERT_EQ(kOvStep_Done, SetValue(kProtect[i], i % 2 == 0 ? 0 : 1));
        EXPECT_EQ(std::vector<i32>{i % 2 == 0 ? 0 : 1}, Written(SetSlotOf(kProtect[i])));
    }
    PushSibling(kSpot, 1);
    for (u32 id : kProtect) EXPECT_FALSE(Settable(id));
    // One event for each of the six classes. The queue was not emptied after the sets above, so
    // those sets have added none of their own.
    EXPECT_EQ(6u, bench_->TakeEvents().size());
}

}  // namespace
}  // namespace ov::proptest
