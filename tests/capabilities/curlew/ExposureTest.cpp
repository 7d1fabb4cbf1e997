// Camlet's exposure classes: made by Camlet's factory; on the scripted device control the exposure
// mode's list by live view, the availability of compensation, program shift, metering mode and
// pre-capture by their siblings, the indicator in sixths and its flag, the program shift's clamped
// reads and status check, the pre-capture start; on the simulated camera reads and writes that reach it.
#include <gtest/gtest.h>

#include <vector>

#include "CamletClassTest.h"
#include "capabilities/curlew/exposure/ExposureStops.h"
#include "contracts/CapabilityIds.h"
#include "contracts/PtpCodes.h"
#include "framework/capability/CapabilityEvents.h"

namespace ov::curlew::proptest {
namespace {

// These short names serve two roles. An id in Bench's first list is built as Camlet's own class,
// and an id in the later lists is a fake whose value the test pushes. The exposure mode and the
// exposure lock appear in both roles in this file, so check the list before reading a Push.
constexpr u32 kMode = kOvCapId_ExposureMode;
constexpr u32 kComp = kOvCapId_ExposureComp;
constexpr u32 kIndicator = kOvCapId_ExposureStatus;
constexpr u32 kShift = kOvCapId_FlexibleProgram;
constexpr u32 kMetering = kOvCapId_MeteringMode;
constexpr u32 kPreCapture = kOvCapId_PreCapture;
constexpr u32 kFocal = kOvCapId_FocalLength;
constexpr u32 kSet = kOvTARNCapOperation_Set;
constexpr u32 kStart = kOvTARNCapOperation_Start;
constexpr u32 kHidden = kOvCapVisibility_ReadOnlyNow;
constexpr u32 kStatusKind = 68;  // what the status check reports while a bit is set
constexpr i32 kNoLens = 0x30000;

bool Settable(IOvUnknown* cap) { return (Operations(cap) & kSet) != 0; }
// The bit tested is the read-only-now visibility. It is separate from the Set operation, so a
// class can lose Set and still not count as hidden, as four of the metering cases expect.
bool Hidden(IOvUnknown* cap) { return (DescriptionOf(cap).visibility & kHidden) != 0; }

// --- The family made by the factory ---

TEST_F(CamletClassTest, EachExposureClassIsMadeByItsClassIdAndDescribesItself) {
    // The exposure mode and the exposure lock are real classes here, so neither may also appear
    // among the fakes. The integer and boolean lists supply the remaining siblings that the eight
    // classes bind to.
    Bench({kMode, kComp, kIndicator, kShift, kOvCapId_LockExposure, kMetering, kPreCapture, kFocal},
          {kOvCapId_LiveViewStatus, kOvCapId_EffectMode, kOvCapId_LensInfo, kOvCapId_MovRecInCardStatus,
           kOvCapId_LiveViewImageZoomRate, kOvCapId_BatteryLevel, kOvCapId_ShutterSpeed, kOvCapId_HDRMode,
           kOvCapId_Aperture},
          {kOvCapId_InfoDisplayErrStatus, kOvCapId_RetractableLensWarningStatus});
    ASSERT_TRUE(bench_->Create()) << bench_->Object().error.GetCode();
    const CapInfoRow rows[] = {
        {kPreCapture, kOvTARNCapType_Process, 5, 1, "PreCapture"},
        {kOvCapId_LockExposure, kOvTARNCapType_Boolean, 4, 2, "Lock Exposure"},
        {kIndicator, kOvTARNCapType_Float, 5, 2, "Exposure Status"},
        {kMode, kOvTARNCapType_Enum, 4, 14, "Exposure Mode"},
        {kShift, kOvTARNCapType_Range, 4, 6, "Flexible Program"},
        {kComp, kOvTARNCapType_Range, 4, 6, "Exposure Comp."},
        {kMetering, kOvTARNCapType_Unsigned, 5, 0x16, "Metering Mode"},
        {kFocal, kOvTARNCapType_Float, 4, 2, "Focal Length"},
    };
    for (const CapInfoRow& row : rows) {
        IOvUnknown* cap = Cap(row.id);
        // A class that is missing must stop the test here, because the next call would use the
        // null pointer.
        ASSERT_NE(cap, nullptr) << row.text;
        ExpectCapInfo(cap, row);
    }
}

// --- Exposure mode ---

class ExposureModeTest : public CamletClassTest {
protected:
    void SetUp() override {
        CamletClassTest::SetUp();
        // The answer is scripted before Create, so a read made while the class is being built
        // already finds it. The lambda looks up the member at each call, so a test changes what
        // the camera reports just by assigning to it.
        control_->Answer(WrapperPosition::GetExposureMode,
                         [this](ov::DeviceValueRecord& r) { r.value.current = camera; });
        ASSERT_TRUE(Bench({kMode}, {kOvCapId_LiveViewStatus}).Create());
    }
    IOvUnknown* Mode() { return Cap(kMode); }

    // Mode 14 is in the full list but not in the live-view list, so turning live view on leaves
    // the camera in a mode the class can't list.
    i32 camera = 14;
};

// The list depends on live view, while the held mode changes only when the camera reports a mode
// that the current list contains. The steps are 14 held through the short list, then 2 accepted,
// then 9 ignored because neither list has it.
TEST_F(ExposureModeTest, LiveViewKeepsTheFirstFourModesAndAnUnlistedModeKeepsTheHeldOne) {
    const std::vector<u32> all = {0, 1, 2, 3, 5, 13, 14, 17};
    EXPECT_EQ(ListedValues(Mode()), all);
    EXPECT_EQ(ValueOf(Mode()), 14);
    EXPECT_TRUE(bench_->TakeEvents().empty()) << "Initialize sends nothing";

    bench_->Sibling(kOvCapId_LiveViewStatus).Push(1);
    EXPECT_EQ(bench_->TakeEvents(), (Events{{kOvCapEvent_DescriptionChanged, kMode}}));
    // The camera still reports 14, which the short list lacks: the held mode stands, no entry is current.
    EXPECT_EQ(ListedValues(Mode()), (std::vector<u32>{0, 1, 2, 3}));
    EXPECT_EQ(ValueOf(Mode()), 14);
    camera = 2;
    // The index is asked for before the value because that get is what fetches the camera's new
    // mode. In the first four modes position and mode number agree, so mode 2 is entry 2 in both
    // lists.
    EXPECT_EQ(CurrentIndex(Mode()), 2u);
    EXPECT_EQ(ValueOf(Mode()), 2);

    bench_->Sibling(kOvCapId_LiveViewStatus).Push(0);
    EXPECT_EQ(bench_->TakeEvents(), (Events{{kOvCapEvent_DescriptionChanged, kMode}}));
    EXPECT_EQ(ListedValues(Mode()), all);
    // Mode 9 is in neither list, so entry 2 stays current, left from the mode accepted during live
    // view.
    camera = 9;
    EXPECT_EQ(CurrentIndex(Mode()), 2u);
    EXPECT_EQ(ValueOf(Mode()), 2);
}

TEST_F(ExposureModeTest, AReportedModeIsToldToObserversAndTheHostsChoiceIsWritten) {
    Watch(kMode);
    // The scripted camera still answers 14 here, so the 5 read next can come only from the pushed
    // report and not from a new read.
    EXPECT_TRUE(Push(Mode(), 5));
    EXPECT_EQ(ValueOf(Mode()), 5);
    EXPECT_EQ(notices_.ids, (std::vector<u32>{kMode}));
    EXPECT_TRUE(Push(Mode(), 9)) << "an unlisted mode changes nothing";
    // The third push repeats the held mode. With the unlisted 9 also ignored, three accepted
    // pushes leave a single notice.
    EXPECT_TRUE(Push(Mode(), 5));
    EXPECT_EQ(notices_.ids.size(), 1u);
    EXPECT_TRUE(bench_->TakeEvents().empty()) << "a report fires no event";

    // SetIndex takes a position in the list, not a mode number. Position 3 holds mode 3, but
    // position 4 would already be mode 5.
    EXPECT_EQ(SetIndex(Mode(), 3), kOvStep_Done);
    EXPECT_EQ(Written(WrapperPosition::SetExposureMode), (std::vector<i32>{3}));
    EXPECT_EQ(ValueOf(Mode()), 3);

    // A refused write leaves the mode the camera has.
    control_->Fail(WrapperPosition::SetExposureMode, 7);
    // Position 1 would be mode 1. The failure's kind 7 reaches the host unchanged, and the held
    // mode stays at the 3 written before.
    EXPECT_EQ(SetIndex(Mode(), 1), kOvStep_Failed);
    EXPECT_EQ(ErrorKind(Mode()), 7u);
    EXPECT_EQ(ValueOf(Mode()), 3);
}

// --- Exposure compensation ---

TEST_F(CamletClassTest, CompensationIsSettableByTheModeTheEffectAndTheDisplayError) {
    struct Case {
        const char* name;
        i32 mode;
        i32 effect;
        i32 displayError;
        bool settable;
    };
    // The effect matters only in mode 17: effect 1 does no harm in mode 0, while effect 2 in mode
    // 17 withdraws Set. Keep the display-error row last, because the check after the loop goes on
    // with its bench and expects that clearing the error alone makes compensation settable.
    const Case cases[] = {
        {"program", 0, 1, 0, true},
        {"effect mode without an effect", 17, 0, 0, true},
        {"effect mode with effect 2", 17, 2, 0, false},
        {"mode 5", 5, 0, 0, false},
        {"mode 13", 13, 0, 0, false},
        {"display error", 1, 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The start values are set before the bench is created, so these cases test the
        // availability worked out at creation. The push after the loop tests the one worked out on
        // a notice.
        g_siblingStartValues = {{kOvCapId_ExposureMode, c.mode},
                                {kOvCapId_EffectMode, c.effect},
                                {kOvCapId_InfoDisplayErrStatus, c.displayError}};
        ASSERT_TRUE(
            Bench({kComp}, {kOvCapId_ExposureMode, kOvCapId_EffectMode}, {kOvCapId_InfoDisplayErrStatus}).Create());
        EXPECT_EQ(Settable(Cap(kComp)), c.settable);
    }
    // A notified change of the availability is event 4.
    bench_->Sibling(kOvCapId_InfoDisplayErrStatus).Push(0);
    EXPECT_TRUE(Settable(Cap(kComp)));
    // The events are filtered by id so that only those of the compensation class are compared.
    EXPECT_EQ(EventsOf(bench_->TakeEvents(), kComp), (Events{{kOvCapEvent_DescriptionChanged, kComp}}));
}

// --- Exposure indicator ---

TEST_F(CamletClassTest, TheIndicatorReadsSixthsOnlyInTheSettingModesAndFollowsTheCamerasFlag) {
    i32 sixths = 0;
    i32 flag = 0;
    control_->Answer(WrapperPosition::GetExposureStatus, [&](ov::DeviceValueRecord& r) { r.value.current = sixths; });
    control_->Answer(WrapperPosition::GetExposureStatusFlag, [&](ov::DeviceValueRecord& r) { r.value.current = flag; });
    ASSERT_TRUE(Bench({kIndicator}, {kOvCapId_ExposureMode}).Create());
    IOvUnknown* cap = Cap(kIndicator);
    auto read = [cap] {
        // The start value is one that no case expects. A get that wrote nothing would otherwise
        // pass as the 0.0 expected in modes 5 and 17.
        double value = -99;
        Operate(cap, kOvTARNCommand_CapGet, kOvTARNDataType_FloatPtr, Ptr(&value));
        return value;
    };
    struct Case {
        i32 mode;
        i32 sixths;
        double stops;
    };
    // In modes 2 and 3 the camera's number is divided by six: 9 gives 1.5 and -3 gives -0.5. In
    // modes 5 and 17 the result is 0.0 although the camera still offers 9 and -12.
    for (const Case& c : {Case{2, 9, 1.5}, Case{3, -3, -0.5}, Case{5, 9, 0.0}, Case{17, -12, 0.0}}) {
        SCOPED_TRACE(c.mode);
        bench_->Sibling(kOvCapId_ExposureMode).Push(c.mode);
        sixths = c.sixths;
        EXPECT_DOUBLE_EQ(read(), c.stops);
    }
    // Neither the mode changes nor the new readings fire an event, so the event expected below can
    // come only from the flag.
    EXPECT_TRUE(bench_->TakeEvents().empty());

    // The camera's flag hides it, told at once; a refused flag read leaves it as it was.
    flag = 1;
    // This read is made for its side effect: the get also fetches the flag, and the returned stops
    // are not needed.
    read();
    EXPECT_TRUE(Hidden(cap));
    EXPECT_EQ(bench_->TakeEvents(), (Events{{kOvCapEvent_DescriptionChanged, kIndicator}}));
    control_->Fail(WrapperPosition::GetExposureStatusFlag, 7);
    // The flag is lowered while its read is refused. If the class took the refused answer as 0,
    // the indicator would show again and fire an event.
    flag = 0;
    read();
    EXPECT_TRUE(Hidden(cap));
    EXPECT_TRUE(bench_->TakeEvents().empty());
}

// --- Program shift ---

class FlexibleProgramTest : public CamletClassTest {
protected:
    void SetUp() override {
        CamletClassTest::SetUp();
        // The shift is a range, so its reading travels in the record's list part, not in the value
        // part that the mode and the indicator use.
        control_->Answer(WrapperPosition::GetFlexibleProgram,
                         [this](ov::DeviceValueRecord& r) { r.list.current = camera; });
        // The status check answers false with the word while a bit is set.
        control_->On(WrapperPosition::CheckDeviceStatus, [this](testsupport::DeviceCall& call) {
            // The status word is filled in even when the check is refused, so the class can look
            // at the single bits and need not treat every refusal alike.
            call.liveRecord->value.current = static_cast<i32>(status);
            return status == 0 || control_->Refuse(kStatusKind);
        });
    }
    PropertyBench& ShiftBench() {
        return Bench({kShift}, {kOvCapId_ExposureMode}, {kOvCapId_RetractableLensWarningStatus});
    }
    IOvUnknown* Shift() { return Cap(kShift); }

    i32 camera = 0;
    u32 status = 0;
};

TEST_F(FlexibleProgramTest, AReadBeyondTheRangeTakesTheLimitAndItsSixths) {
    // 36 sixths would be 6 stops, beyond the limit of 5, so the read gives 5.0 and the class keeps
    // 30. Pushing 30 is then no change; had it kept 36, the push would raise a notice and an
    // event.
    camera = 36;
    ASSERT_TRUE(ShiftBench().Create());
    EXPECT_DOUBLE_EQ(RealOf(Shift()), 5.0);
    Watch(kShift);
    EXPECT_TRUE(PushReal(Shift(), 30)) << "the sixths kept are the limit's";
    EXPECT_TRUE(notices_.ids.empty());
    EXPECT_TRUE(bench_->TakeEvents().empty());

    // A reported shift is told at once, whatever notice set it off.
    EXPECT_TRUE(PushReal(Shift(), -9));
    // -9 sixths are -1.5 stops. The scripted camera still answers 36, so this is the reported
    // shift and not a fresh read.
    EXPECT_DOUBLE_EQ(RealOf(Shift()), -1.5);
    EXPECT_EQ(notices_.ids, (std::vector<u32>{kShift}));
    EXPECT_EQ(bench_->TakeEvents(), (Events{{kOvCapEvent_ValueChanged, kShift}}));
}

// The marker is pushed in place of a shift and makes the class check the camera's status again. An
// unchanged status stays silent, while a change from 0 to 0x80 withdraws Set, hides the class and
// tells both observers and host.
TEST_F(FlexibleProgramTest, TheStatusCheckMarkerFiresOnlyWhenTheCamerasStatusChanged) {
    ASSERT_TRUE(ShiftBench().Create());
    ASSERT_TRUE(Settable(Shift()));
    Watch(kShift);
    EXPECT_TRUE(PushReal(Shift(), kOvFlexibleProgram_DeviceStatusMarker));
    EXPECT_TRUE(notices_.ids.empty());
    EXPECT_TRUE(bench_->TakeEvents().empty());

    status = 0x80;
    EXPECT_TRUE(PushReal(Shift(), kOvFlexibleProgram_DeviceStatusMarker));
    EXPECT_FALSE(Settable(Shift()));
    EXPECT_TRUE(Hidden(Shift()));
    EXPECT_EQ(notices_.ids, (std::vector<u32>{kShift}));
    EXPECT_EQ(bench_->TakeEvents(), (Events{{kOvCapEvent_DescriptionChanged, kShift}}));
}

TEST_F(FlexibleProgramTest, OnlyProgramModeWithAReadyCameraAndNoLensWarningShiftsTheProgram) {
    struct Case {
        const char* name;
        i32 mode;
        i32 warning;
        u32 status;
        bool available;
    };
    // Each row after the first changes one condition. Bit 6 alone leaves the shift available
    // although the scripted check is refused, so availability rests on the bits and not on the
    // check's result. Pre-capture treats these two bits the other way round.
    const Case cases[] = {
        {"program", 0, 0, 0, true},          {"aperture priority", 1, 0, 0, false},    {"lens warning", 0, 1, 0, false},
        {"status bit 0", 0, 0, 0x01, false}, {"status bit 6 alone", 0, 0, 0x40, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_siblingStartValues = {{kOvCapId_ExposureMode, c.mode}, {kOvCapId_RetractableLensWarningStatus, c.warning}};
        // The status must be set before Create, because no marker is pushed here and the class
        // judges it while it is being built.
        status = c.status;
        ASSERT_TRUE(ShiftBench().Create());
        EXPECT_EQ(Settable(Shift()), c.available);
        EXPECT_EQ(Hidden(Shift()), !c.available);
    }
}

// --- Metering mode ---

TEST_F(CamletClassTest, MeteringModeIsHiddenWithoutALensAndSettableOnlyWhileNothingForbidsIt) {
    struct Case {
        const char* name;
        u32 sibling;
        i32 value;
        bool hidden;
        u32 event;
    };
    // The event tells what changed. A missing lens also alters the visibility, so the whole
    // description is announced; the other four withdraw only Set and announce the availability.
    const Case cases[] = {
        {"no lens", kOvCapId_LensInfo, kNoLens, true, kOvCapEvent_DescriptionChanged},
        {"mode 5", kOvCapId_ExposureMode, 5, false, kOvCapEvent_AvailabilityChanged},
        {"exposure locked", kOvCapId_LockExposure, 1, false, kOvCapEvent_AvailabilityChanged},
        {"a movie recorded to the card", kOvCapId_MovRecInCardStatus, 1, false, kOvCapEvent_AvailabilityChanged},
        {"live view zoomed", kOvCapId_LiveViewImageZoomRate, 2, false, kOvCapEvent_AvailabilityChanged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a state in which metering is settable and visible, then pushes one
        // sibling, so the loss of Set can be put down to that sibling alone.
        g_siblingStartValues = {{kOvCapId_ExposureMode, 3}, {kOvCapId_LensInfo, 0x10000}};
        ASSERT_TRUE(Bench({kMetering},
                          {kOvCapId_ExposureMode, kOvCapId_LensInfo, kOvCapId_MovRecInCardStatus,
                           kOvCapId_LiveViewImageZoomRate},
                          {kOvCapId_LockExposure})
                        .Create());
        IOvUnknown* cap = Cap(kMetering);
        ASSERT_TRUE(Settable(cap));
        ASSERT_FALSE(Hidden(cap));
        bench_->Sibling(c.sibling).Push(c.value);
        EXPECT_FALSE(Settable(cap));
        EXPECT_EQ(Hidden(cap), c.hidden);
        EXPECT_EQ(EventsOf(bench_->TakeEvents(), kMetering), (Events{{c.event, kMetering}}));
    }
}

// --- Pre-capture ---

class PreCaptureTest : public CamletClassTest {
protected:
    void SetUp() override {
        CamletClassTest::SetUp();
        control_->On(WrapperPosition::CheckDeviceStatus, [this](testsupport::DeviceCall& call) {
            call.liveRecord->value.current = static_cast<i32>(status);
            return status == 0 || control_->Refuse(kStatusKind);
        });
    }
    PropertyBench& PreCaptureBench() {
        return Bench({kPreCapture},
                     {kOvCapId_BatteryLevel, kOvCapId_ShutterSpeed, kOvCapId_LiveViewStatus, kOvCapId_HDRMode},
                     {kOvCapId_RetractableLensWarningStatus});
    }
    u32 Start() { return Operate(Cap(kPreCapture), kOvTARNCommand_CapStart, kOvTARNDataType_Unsigned, 0); }
    // This counts attempts, not successes: a command that the camera refuses still counts as one.
    int Commands() const { return control_->CallsTo(CameraCommand::PreCapture); }

    u32 status = 0;
};

TEST_F(PreCaptureTest, LiveViewTimeTheLensWarningAndHdrEachWithdrawTheCommand) {
    struct Case {
        const char* name;
        u32 sibling;
        i32 value;
    };
    // For the shutter speed the push replaces 555 with 777, so this row also shows that the two
    // values are told apart.
    const Case cases[] = {
        {"live view", kOvCapId_LiveViewStatus, 1},
        {"shutter speed Time", kOvCapId_ShutterSpeed, 777},
        {"lens warning", kOvCapId_RetractableLensWarningStatus, 1},
        {"HDR", kOvCapId_HDRMode, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_siblingStartValues = {{kOvCapId_ShutterSpeed, 555}};  // Bulb does not forbid it
        ASSERT_TRUE(PreCaptureBench().Create());
        ASSERT_EQ(Operations(Cap(kPreCapture)) & kStart, kStart);
        bench_->Sibling(c.sibling).Push(c.value);
        EXPECT_EQ(Operations(Cap(kPreCapture)) & kStart, 0u);
        EXPECT_TRUE(Hidden(Cap(kPreCapture)));
        EXPECT_EQ(EventsOf(bench_->TakeEvents(), kPreCapture), (Events{{kOvCapEvent_DescriptionChanged, kPreCapture}}));
        // The scripted status is 0 throughout this test, so the refusal comes from the withdrawn
        // operation itself, and no command may reach the device control.
        EXPECT_EQ(Start(), kOvStep_Failed);
        EXPECT_EQ(ErrorKind(Cap(kPreCapture)), kOvErrorKind_NotPermitted);
        EXPECT_EQ(Commands(), 0);
    }
}

TEST_F(PreCaptureTest, AStartChecksTheCameraSendsTheCommandAndTellsTheObservers) {
    struct Case {
        const char* name;
        u32 status;
        u32 commandKind;  // 0: the command succeeds
        u32 result;
        u32 failureKind;
        int commands;
    };
    // Bit 0 lets the start through, while bit 6 alone stops it before a command is sent, with the
    // status check's kind. A command refused for the device's state counts as done, but kind 7
    // fails with that same kind after one attempt.
    const Case cases[] = {
        {"a ready camera", 0, 0, kOvStep_Done, 0, 1},
        {"status bit 0 still prepares", 0x01, 0, kOvStep_Done, 0, 1},
        {"status bit 6 alone stops it", 0x40, 0, kOvStep_Failed, kStatusKind, 0},
        {"an unchanged camera is done", 0, kOvErrorKind_DeviceStateRefused, kOvStep_Done, 0, 1},
        {"a refused command", 0, 7, kOvStep_Failed, 7, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(PreCaptureBench().Create());
        Watch(kPreCapture);
        // The notices and the recorded calls outlive a single bench. They are emptied after Create
        // so that the counts cover only this row's start.
        notices_.ids.clear();
        control_->calls.clear();
        status = c.status;
        if (c.commandKind != 0) {
            control_->Fail(CameraCommand::PreCapture, c.commandKind);
        } else {
            // The scripted result stays with the device control between rows, so a row that
            // expects success must set it again and not inherit an earlier failure.
            control_->Succeed(CameraCommand::PreCapture);
        }
        EXPECT_EQ(Start(), c.result);
        EXPECT_EQ(Commands(), c.commands);
        if (c.result == kOvStep_Failed) {
            EXPECT_EQ(ErrorKind(Cap(kPreCapture)), c.failureKind);
        }
        // Observers hear once of a start that is done and nothing of one that failed, whether the
        // check or the command stopped it.
        EXPECT_EQ(notices_.ids.size(), c.result == kOvStep_Done ? 1u : 0u);
    }
}

// --- Focal length ---

TEST_F(CamletClassTest, FocalLengthIsReadAgainWhenTheLensOrApertureChanges) {
    // The camera reports hundredths of a millimetre, so 3550 reads as 35.5.
    i32 hundredths = 3550;
    control_->Answer(WrapperPosition::GetFocalLength, [&](ov::DeviceValueRecord& r) { r.value.current = hundredths; });
    ASSERT_TRUE(Bench({kFocal}, {kOvCapId_Aperture, kOvCapId_LensInfo}).Create());
    Watch(kFocal);
    bench_->Sibling(kOvCapId_LensInfo).Push(0x10000);
    EXPECT_DOUBLE_EQ(RealOf(Cap(kFocal)), 35.5);
    EXPECT_EQ(notices_.ids, (std::vector<u32>{kFocal}));
    EXPECT_EQ(bench_->TakeEvents(), (Events{{kOvCapEvent_ValueChanged, kFocal}}));
    // The aperture push sets off another read, which finds the same 3550, so no event follows. The
    // event after the lens push therefore shows that the class did not hold this length before.
    bench_->Sibling(kOvCapId_Aperture).Push(56);
    EXPECT_TRUE(bench_->TakeEvents().empty()) << "the same length";
}

// --- On the simulated camera ---

using ExposureSim = CamletPropertySimTest;

TEST_F(ExposureSim, TheCamerasExposureSettingsAreReadAndTheHostsReachIt) {
    {
        // The inner block destroys the bench before the test ends, as a bench built on Source()
        // requires.
        PropertyBench bench(Source(), static_cast<u32>(DeviceId()));
        bench.WithEvents()
            .WithSiblings({kOvCapId_LiveViewStatus, kOvCapId_EffectMode, kOvCapId_LensInfo, kOvCapId_Aperture})
            .WithBooleanSibling(kOvCapId_InfoDisplayErrStatus)
            .WithBooleanSibling(kOvCapId_RetractableLensWarningStatus);
        // The mode is a real class here, so compensation and program shift take their availability
        // from the simulated camera's own mode and not from a pushed value.
        for (u32 id : {kMode, kComp, kShift, kOvCapId_LockExposure, kFocal}) WithCamletClass(bench, id);
        ASSERT_TRUE(bench.Create()) << bench.Object().error.GetCode();

        // The camera's program mode, no shift, no compensation, an unlocked exposure, 35 mm.
        EXPECT_EQ(ValueOf(bench.Find(kMode)), 0);
        EXPECT_DOUBLE_EQ(RangeOf(bench.Find(kComp)).value, 0.0);
        EXPECT_DOUBLE_EQ(RangeOf(bench.Find(kShift)).value, 0.0);
        EXPECT_FALSE(QueryRef<IOvTransBoolean>(bench.Find(kOvCapId_LockExposure), kOvIID_TransBoolean)->GetValue());
        double focal = 0;
        ASSERT_EQ(Operate(bench.Find(kFocal), kOvTARNCommand_CapGet, kOvTARNDataType_FloatPtr, Ptr(&focal)),
                  kOvStep_Done);
        EXPECT_DOUBLE_EQ(focal, 35.0);

        // One stop of compensation reaches the camera in its thousandths.
        TARNRangeRecord comp{};
        comp.value = 1.0;
        ASSERT_EQ(Operate(bench.Find(kComp), kOvTARNCommand_CapSet, kOvTARNDataType_RangePtr, Ptr(&comp)), kOvStep_Done)
            << ErrorKind(bench.Find(kComp));
        i64 onCamera = 0;
        // The property is read from the simulator and not through the class, so a value merely
        // kept by the class would not pass.
        ASSERT_NE(sim.OvSimGetProperty(camera, ptp::dpc::kExposureBiasCompensation, &onCamera), 0);
        EXPECT_EQ(onCamera, 1000);
    }
    g_siblingStartValues.clear();
}

}  // namespace
}  // namespace ov::curlew::proptest
