// AF capture, contrast AF and the manual focus drive on the scripted device control: what each
// sends, which camera refusals stop it, and when each is offered.
#include <gtest/gtest.h>

#include "PropertyFixture.h"
#include "ScriptedCamera.h"
#include "contracts/CapabilityIds.h"
#include "framework/capability/CapabilityEvents.h"

namespace ov::proptest {
namespace {

using Events = std::vector<std::pair<u32, u32>>;

// The aliases keep the bench setup, the scripted answers and the expectations on the same ids. A
// capability id names a property object on the bench, while a camera command or the status check
// names a call that reaches the scripted control.
constexpr u32 kCapture = kOvCapId_AFCapture;
constexpr u32 kFlashStatus = kOvCapId_ExternalFlashStatus;
constexpr u32 kContrast = kOvCapId_ContrastAF;
constexpr u32 kDrive = kOvCapId_MFDrive;
constexpr u32 kStep = kOvCapId_MFDriveStep;
constexpr u32 kPoint = kOvCapId_AFAreaPoint;
constexpr u32 kArea = kOvCapId_ContrastAFArea;
constexpr CameraCommand kAFCapture = CameraCommand::AFCapture;
constexpr CameraCommand kContrastAF = CameraCommand::ContrastAF;
constexpr WrapperPosition kStatusCheck = WrapperPosition::CheckDeviceStatus;

// Bench() only scripts the camera and assembles the property bench. The objects start when a test
// calls Create() on the result, so whatever they read at the start has to be scripted before that.
// The control outlives a bench that is replaced, which means its answers, refusals and recorded
// calls carry over until a test changes or clears them.
class FocusDrive : public ScriptedBenchTest {
protected:
    // Live view on with a drivable lens in a focus mode that allows it; the flash unit's status as
    // the camera reports it (2: none ready, Flash Status 0).
    PropertyBench& Bench(i32 shutter = 0x000100FA, i32 flashDeviceStatus = 2) {
        // The start values have to be in place before the siblings are added below. The default
        // shutter 0x000100FA holds 1 in its upper half and 0xFA, or 250, in its lower half: 1/250
        // of a second.
        g_siblingStartValues[kOvCapId_ShutterSpeed] = shutter;
        g_siblingStartValues[kOvCapId_LiveViewStatus] = 3;
        g_siblingStartValues[kOvCapId_FocusMode] = 1;
        g_siblingStartValues[kOvCapId_SaveMedia] = 2;
        // The status is captured by value because the answer runs on later reads, after this call
        // has returned and its parameter is gone.
        control_->Answer(GetSlotOf(kFlashStatus), [flashDeviceStatus](DeviceValueRecord& r) {
            r.value.current = flashDeviceStatus;
        });
        // Current and default differ on purpose, so a test can tell which of the two a command
        // delivered.
        control_->Answer(GetSlotOf(kPoint), [](DeviceValueRecord& r) {
            r.value.current = 1;
            r.value.defaultValue = 0;
        });
        // Device id 7 comes back in the record of each capture sent, where the status-bit test
        // looks for it.
        bench_ = std::make_unique<PropertyBench>(control_, 7);
        bench_->WithEvents()
            .WithSiblings({kOvCapId_BatteryLevel, kOvCapId_ShutterSpeed, kOvCapId_LensInfo, kOvCapId_SaveMedia,
                           kOvCapId_CompressionLevel, kOvCapId_SpotWBMode, kOvCapId_MovieLogOutput,
                           kOvCapId_LiveViewStatus, kOvCapId_LiveViewSelector, kOvCapId_MovieScreenSize,
                           kOvCapId_FocusMode, kOvCapId_MovRecInCardStatus})
            .WithBooleanSibling(kOvCapId_RetractableLensWarningStatus)
            .WithBooleanSibling(kOvCapId_RawJpegTransferStatus);
        // These seven ids are the real classes under test. The siblings above merely supply the
        // values their rules depend on, and a test moves them with Push.
        for (u32 id : {kFlashStatus, kCapture, kContrast, kDrive, kStep, kPoint, kArea}) bench_->With(ClassIdOf(id), id);
        return *bench_;
    }
    u32 Start() { return Operate(Cap(kCapture), kOvTARNCommand_CapStart, 0, 0); }
    // The value itself travels as the argument here. A get passes the address of a buffer instead,
    // through Ptr.
    u32 SetValue(u32 id, u32 value) { return Operate(Cap(id), kOvTARNCommand_CapSet, kOvTARNDataType_Unsigned, value); }
    // The camera's status word answered by the device control's check, with the kind it reports.
    void StatusFails(u32 bits, u32 kind) {
        // The handler stays installed for later starts as well, so a test that needs the check to
        // pass again has to replace it. It both fills in the status word and refuses, because the
        // outcome depends on the bits: a refusal with bit 0 alone still lets the capture go out.
        control_->On(kStatusCheck, [this, bits, kind](testsupport::DeviceCall& call) {
            call.liveRecord->value.current = static_cast<i32>(bits);
            return control_->Refuse(kind);
        });
    }

};

TEST_F(FocusDrive, AllAreBuiltByTheFactoryAndDescribeThemselves) {
    ASSERT_TRUE(Bench().Create()) << bench_->Object().error.GetCode();
    // The third column is the visibility and the fourth the operation bits: 1 start, 2 get, 4 set,
    // 16 get default. AF Area Point has 22 = 16 + 4 + 2. MFDrive and Contrast AF Area have 4
    // alone, which is why a get on either is refused in the tests further down.
    const CapInfoRow rows[] = {
        {kCapture, kOvTARNCapType_Process, 1, 1, "AF Capture"},
        {kContrast, kOvTARNCapType_Unsigned, 4, 6, "Contrast AF"},
        {kDrive, kOvTARNCapType_Unsigned, 4, 4, "MFDrive"},
        {kStep, kOvTARNCapType_Range, 4, 6, "MFDrive Step"},
        {kPoint, kOvTARNCapType_Unsigned, 4, 22, "AF Area Point"},
        {kArea, kOvTARNCapType_Point, 4, 4, "Contrast AF Area"},
        {kFlashStatus, kOvTARNCapType_Unsigned, 5, 2, "Flash Status"},
    };
    for (const CapInfoRow& row : rows) ExpectCapInfo(Cap(row.id), row);
    EXPECT_EQ(1, ValueOf(Cap(kPoint)));
    // 9 is neither the current value nor the default, so a command that reported success without
    // writing the buffer would be noticed.
    u32 value = 9;
    EXPECT_EQ(kOvStep_Done, Operate(Cap(kPoint), kOvTARNCommand_CapGetDefault, kOvTARNDataType_UnsignedPtr, Ptr(&value)));
    EXPECT_EQ(0u, value) << "the camera's default";
}

TEST_F(FocusDrive, AFCaptureStopsOnlyForTheStatusBitsAndShutterSpeedsThatRefuseIt) {
    struct Case {
        const char* name;
        u32 statusBits;  // 0: the check passes
        u32 statusKind;
        i32 shutter;
        u32 step;
        u32 kind;
        int sent;
    };
    // Bit 11 is 1 << 11 = 0x800 and bit 6 is 0x40; for both, the start reports the kind the check
    // gave. The last row has a passing check and fails on the shutter value alone, with the same
    // kind as bit 6. In the first row the kind 11 given by the check must not stop anything.
    const Case cases[] = {
        {"status bit 0 alone", 0x1, 11, 0x000100FA, kOvStep_Done, 0, 1},
        {"status bit 11", 0x800, 164, 0x000100FA, kOvStep_Failed, 164, 0},
        {"status bit 6", 0x40, 68, 0x000100FA, kOvStep_Failed, 68, 0},
        {"shutter speed 555", 0, 0, 555, kOvStep_Failed, 68, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new bench is built for each row because the shutter value is a start value. Flash
        // status 1 replaces the fixture's 2, which would count as none ready and bring a second
        // status read into the start.
        ASSERT_TRUE(Bench(c.shutter, 1).Create());
        if (c.statusBits != 0) StatusFails(c.statusBits, c.statusKind);
        // Creating the bench reads the camera too, so the record is emptied to leave the calls of
        // this start alone.
        control_->calls.clear();
        EXPECT_EQ(c.step, Start());
        // The kind is compared only after a failure, since a start that is done may still hold
        // one, as kind 112 does in the next test.
        if (c.step == kOvStep_Failed) {
            EXPECT_EQ(c.kind, ErrorKind(Cap(kCapture)));
        }
        // A count of 0 shows that the refusal came before the capture command, not from it.
        EXPECT_EQ(c.sent, control_->CallsTo(kAFCapture));
        if (c.sent != 0) {
            EXPECT_EQ(7, control_->calls.back().record.deviceId);
            EXPECT_EQ(2, control_->calls.back().record.param1) << "the save media";
        }
        // The control is shared by all rows. Without this, the refusal of bit 6 would still be
        // active in the shutter row, which expects the check to pass.
        control_->On(kStatusCheck, [](testsupport::DeviceCall&) { return true; });
    }
}

TEST_F(FocusDrive, AFCaptureRefusalsOfTheCamera) {
    ASSERT_TRUE(Bench(0x000100FA, 1).Create());
    // Each Fail replaces the refusal of the round before. Kind 112 is the tolerated one: the start
    // counts as done although the kind stays readable on the object.
    for (u32 kind : {21u, 23u, 112u, 41u}) {
        SCOPED_TRACE(kind);
        control_->Fail(kAFCapture, kind);
        EXPECT_EQ(kind == 112 ? kOvStep_Done : kOvStep_Failed, Start());
        EXPECT_EQ(kind, ErrorKind(Cap(kCapture)));
        u32 code = 0, location = 0, extra = 0;
        QueryRef<IOvError>(Cap(kCapture), kOvIID_Error)->Get(&code, &location, &extra);
        // For 21 and 23 the error carries a location other than the fake control's own, so the
        // class has reported them anew. For 112 and 41 the control's location comes through
        // unchanged.
        EXPECT_EQ(kind == 21 || kind == 23, location != testsupport::FakeDeviceControl::kFailLocation);
    }
}

TEST_F(FocusDrive, AFCaptureIsOfferedUpToThirtySeconds) {
    struct Case {
        i32 shutter;
        bool available;
    };
    // The upper half divided by the lower half gives seconds: 30/1 is exactly the limit and
    // allowed, 61/2 = 30.5 is over it. 777 has an upper half of 0 and 0x00050000 a lower half of
    // 0, and both are refused. -1 is allowed.
    const Case cases[] = {
        {(30 << 16) | 1, true}, {(61 << 16) | 2, false}, {777, false}, {0x000100FA, true}, {-1, true}, {0x00050000, false},
    };
    ASSERT_TRUE(Bench().Create());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shutter);
        bench_->Sibling(kOvCapId_ShutterSpeed).Push(c.shutter);
        // The operation bits and the visibility must tell the same story: when Start is gone, the
        // read-only flag is set, and the other way round.
        EXPECT_EQ(c.available, (Operations(Cap(kCapture)) & kOvTARNCapOperation_Start) != 0);
        EXPECT_EQ(c.available, (DescriptionOf(Cap(kCapture)).visibility & kOvCapVisibility_ReadOnlyNow) == 0);
        if (!c.available) {
            EXPECT_EQ(kOvStep_Failed, Start());
            EXPECT_EQ(kOvErrorKind_NotPermitted, ErrorKind(Cap(kCapture)));
        }
    }
    // The loop left events behind, so they are dropped before counting. The four pushes that
    // follow should each bring one event 4 for AF capture, and events of other ids are filtered
    // out.
    bench_->TakeEvents();
    bench_->Sibling(kOvCapId_ShutterSpeed).Push(0x000100FA);
    bench_->Sibling(kOvCapId_SpotWBMode).Push(1);
    bench_->Sibling(kOvCapId_SpotWBMode).Push(0);
    bench_->Sibling(kOvCapId_MovieLogOutput).Push(1);
    int captureEvents = 0;
    for (const auto& [event, id] : bench_->TakeEvents()) captureEvents += id == kCapture && event == 4 ? 1 : 0;
    EXPECT_EQ(4, captureEvents);

    // Movie live view at screen size 22 or 23 refuses it on the models of mask bits 0 and 1 (the
    // bench's model has bit 0).
    bench_->Sibling(kOvCapId_MovieLogOutput).Push(0);
    // Movie log output went back to 0 just before, so the selector and the screen size alone
    // decide the rows below.
    bench_->Sibling(kOvCapId_LiveViewSelector).Push(1);
    struct Movie {
        i32 size;
        bool available;
    };
    // The allowed size stands between the two refused ones, so each push has to turn the answer
    // round and a stale result can't pass.
    for (const Movie& m : {Movie{23, false}, Movie{21, true}, Movie{22, false}}) {
        SCOPED_TRACE(m.size);
        bench_->Sibling(kOvCapId_MovieScreenSize).Push(m.size);
        EXPECT_EQ(m.available, (Operations(Cap(kCapture)) & kOvTARNCapOperation_Start) != 0);
    }
    // The screen size is still 22, the last refused one. Changing the selector alone has to bring
    // Start back.
    bench_->Sibling(kOvCapId_LiveViewSelector).Push(0);
    EXPECT_NE(0u, Operations(Cap(kCapture)) & kOvTARNCapOperation_Start) << "photo live view";
}

TEST_F(FocusDrive, AFCaptureReadsTheFlashStatusAgainOnlyWhenItSaidNone) {
    ASSERT_TRUE(Bench(0x000100FA, 2).Create());
    ASSERT_EQ(0, ValueOf(Cap(kFlashStatus)));
    bench_->TakeEvents();
    // The camera now says 4, but nothing is pushed, so the property still holds 0. Only the
    // start's own read can find the new status.
    control_->Answer(GetSlotOf(kFlashStatus), [](DeviceValueRecord& r) { r.value.current = 4; });
    control_->calls.clear();
    ASSERT_EQ(kOvStep_Done, Start());
    EXPECT_EQ(1, control_->CallsTo(GetSlotOf(kFlashStatus)));
    EXPECT_EQ(1, ValueOf(Cap(kFlashStatus)));
    // The read goes through the flash status property itself, so its observers get the value
    // change as from any other refresh.
    EXPECT_EQ((Events{{6, kFlashStatus}}), bench_->TakeEvents());

    control_->calls.clear();
    ASSERT_EQ(kOvStep_Done, Start());
    EXPECT_EQ(0, control_->CallsTo(GetSlotOf(kFlashStatus))) << "a unit is ready: nothing to read";
    EXPECT_TRUE(bench_->TakeEvents().empty());

    // A refused re-read fails the start, unless the camera's state refused it.
    control_->Answer(GetSlotOf(kFlashStatus), [](DeviceValueRecord& r) { r.value.current = 2; });
    // Push makes the property read the camera again. It has to be back at 0, or the starts below
    // would skip the read that is meant to be refused.
    ASSERT_TRUE(Push(Cap(kFlashStatus)));
    ASSERT_EQ(0, ValueOf(Cap(kFlashStatus)));
    for (u32 kind : {41u, 112u}) {
        control_->Fail(GetSlotOf(kFlashStatus), kind);
        EXPECT_EQ(kind == 112 ? kOvStep_Done : kOvStep_Failed, Start());
        // The kind of the refused flash read ends up on AF capture, even when 112 lets the start
        // go on.
        EXPECT_EQ(kind, ErrorKind(Cap(kCapture)));
    }
}

TEST_F(FocusDrive, ContrastAFIsACommandAndAStatus) {
    ASSERT_TRUE(Bench().Create());
    NoticeCounter counter;
    // The counter lives on the stack and the subject keeps its address, while the bench lasts
    // beyond the test body. That is why it is detached at the end.
    QueryRef<IOvIDObserverSubject>(Cap(kContrast), kOvIID_IDObserverSubject)->Attach(&counter);
    u32 value = 0;
    auto get = [&] { return Operate(Cap(kContrast), kOvTARNCommand_CapGet, kOvTARNDataType_UnsignedPtr, Ptr(&value)); };

    struct Poll {
        u32 kind;  // 0: the camera answers
        u32 step;
        u32 value;
    };
    // Two refusals are answers here, not errors: kind 70 reads as 17 and kind 32 as 18, both with
    // the error kind at 0. Kind 41 is a real failure and leaves the 18 of the previous poll in
    // place.
    for (const Poll& p : {Poll{0, kOvStep_Done, 16}, Poll{70, kOvStep_Done, 17}, Poll{32, kOvStep_Done, 18},
                          Poll{41, kOvStep_Failed, 18}}) {
        SCOPED_TRACE(p.kind);
        if (p.kind != 0) control_->Fail(kContrastAF, p.kind);
        EXPECT_EQ(p.step, get());
        EXPECT_EQ(p.value, ValueOf(Cap(kContrast)));
        EXPECT_EQ(p.step == kOvStep_Done ? 0u : p.kind, ErrorKind(Cap(kContrast)));
        EXPECT_EQ(1, control_->calls.back().record.param2) << "a poll";
    }
    control_->Succeed(kContrastAF);

    counter.ids.clear();
    control_->calls.clear();
    // The same camera command serves polls and sets, told apart by param2: 1 polls, a set of 1
    // sends 2 and a set of 0 sends 0. The repeated 1 is sent and notified like the others.
    ASSERT_EQ(kOvStep_Done, SetValue(kContrast, 1));
    ASSERT_EQ(kOvStep_Done, SetValue(kContrast, 1));
    ASSERT_EQ(kOvStep_Done, SetValue(kContrast, 0));
    ASSERT_EQ(3, control_->CallsTo(kContrastAF)) << "every set is sent";
    EXPECT_EQ(2, control_->calls[0].record.param2);
    EXPECT_EQ(0, control_->calls[2].record.param2);
    EXPECT_EQ(3u, counter.ids.size());

    // 5 is turned down before anything is sent: the value stays 0 and the command count stays 3.
    EXPECT_EQ(kOvStep_Failed, SetValue(kContrast, 5));
    EXPECT_EQ(kOvErrorKind_BadValue, ErrorKind(Cap(kContrast)));
    EXPECT_EQ(0, ValueOf(Cap(kContrast)));
    EXPECT_EQ(3, control_->CallsTo(kContrastAF));
    QueryRef<IOvIDObserverSubject>(Cap(kContrast), kOvIID_IDObserverSubject)->Detach(&counter);
}

TEST_F(FocusDrive, LiveViewFocusRules) {
    ASSERT_TRUE(Bench().Create());
    auto settable = [&](u32 id) { return (Operations(Cap(id)) & kOvTARNCapOperation_Set) != 0; };
    struct Case {
        u32 sibling;
        i32 value;
        bool contrast, drive, step;
    };
    // The rows build on each other, since a push stays in force. A row that blocks is therefore
    // followed by one that restores the sibling before the next rule is tried. Focus mode 4 stops
    // only the drive, and the lens warning stops only contrast AF.
    const Case cases[] = {
        {kOvCapId_FocusMode, 4, true, false, true},
        {kOvCapId_FocusMode, 0, false, false, false},
        {kOvCapId_FocusMode, 1, true, true, true},
        {kOvCapId_LensInfo, 0x30000, false, false, false},
        {kOvCapId_LensInfo, 1, true, true, true},
        {kOvCapId_RetractableLensWarningStatus, 1, false, true, true},
        {kOvCapId_RetractableLensWarningStatus, 0, true, true, true},
        {kOvCapId_LiveViewStatus, 0, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sibling);
        bench_->Sibling(c.sibling).Push(c.value);
        EXPECT_EQ(c.contrast, settable(kContrast));
        EXPECT_EQ(c.drive, settable(kDrive));
        EXPECT_EQ(c.step, settable(kStep));
        EXPECT_EQ(c.drive, (DescriptionOf(Cap(kDrive)).visibility & kOvCapVisibility_ReadOnlyNow) == 0);
    }
    // The last row left live view at 0, so this set is refused by the rules and not for its value.
    EXPECT_EQ(kOvStep_Failed, SetValue(kDrive, 3));
    EXPECT_EQ(kOvErrorKind_NotPermitted, ErrorKind(Cap(kDrive)));
}

TEST_F(FocusDrive, TheManualDriveSendsTheStepTruncated) {
    ASSERT_TRUE(Bench().Create());
    TARNRangeRecord range{};
    // 0.5 would truncate to 0, and 32768 lies beyond the upper limit. Both are refused as bad
    // values instead of being clamped.
    for (double step : {0.5, 32768.0}) {
        range.value = step;
        EXPECT_EQ(kOvStep_Failed, Operate(Cap(kStep), kOvTARNCommand_CapSet, kOvTARNDataType_RangePtr, Ptr(&range)));
        EXPECT_EQ(kOvErrorKind_BadValue, ErrorKind(Cap(kStep)));
    }
    range.value = 2.7;
    ASSERT_EQ(kOvStep_Done, Operate(Cap(kStep), kOvTARNCommand_CapSet, kOvTARNDataType_RangePtr, Ptr(&range)));
    control_->calls.clear();
    ASSERT_EQ(kOvStep_Done, SetValue(kDrive, 3));
    ASSERT_EQ(kOvStep_Done, SetValue(kDrive, 3));
    ASSERT_EQ(2, control_->CallsTo(CameraCommand::MFDrive)) << "the same drive twice is sent twice";
    // The drive's own value goes out as param1 and the step as param2, where 2.7 has become 2.
    EXPECT_EQ(3, control_->calls.back().record.param1);
    EXPECT_EQ(2, control_->calls.back().record.param2);

    control_->Fail(CameraCommand::MFDrive, 41);
    EXPECT_EQ(kOvStep_Failed, SetValue(kDrive, 9));
    EXPECT_EQ(3, ValueOf(Cap(kDrive))) << "a refused drive keeps the last value";
    u32 value = 0;
    EXPECT_EQ(kOvStep_Failed, Operate(Cap(kDrive), kOvTARNCommand_CapGet, kOvTARNDataType_UnsignedPtr, Ptr(&value)));
    EXPECT_EQ(kOvErrorKind_NotPermitted, ErrorKind(Cap(kDrive)));
}

TEST_F(FocusDrive, TheContrastAFAreaIsSentEveryTime) {
    ASSERT_TRUE(Bench().Create());
    TARNPointRecord point{10, -20};
    // The point is captured by reference, so a later change to it is what the next set sends. The
    // data type is a parameter so that the same set can be tried with a wrong one.
    auto set = [&](u32 dataType = kOvTARNDataType_PointPtr) {
        return Operate(Cap(kArea), kOvTARNCommand_CapSet, dataType, Ptr(&point));
    };
    ASSERT_EQ(kOvStep_Done, set());
    ASSERT_EQ(kOvStep_Done, set());
    ASSERT_EQ(2, control_->CallsTo(CameraCommand::ChangeContrastAFArea));
    EXPECT_EQ(10, control_->calls.back().record.param1);
    EXPECT_EQ(-20, control_->calls.back().record.param2);
    EXPECT_EQ(kOvStep_Failed, set(kOvTARNDataType_Unsigned));
    EXPECT_EQ(kOvErrorKind_WrongDataType, ErrorKind(Cap(kArea)));
    EXPECT_EQ(kOvStep_Failed, Operate(Cap(kArea), kOvTARNCommand_CapGet, kOvTARNDataType_PointPtr, Ptr(&point)));
    EXPECT_EQ(kOvErrorKind_NotPermitted, ErrorKind(Cap(kArea)));

    control_->Fail(CameraCommand::ChangeContrastAFArea, 41);
    point = {1, 2};
    EXPECT_EQ(kOvStep_Failed, set());
    i32 x = 0, y = 0;
    // A get command is refused for this class, so the kept point is read through its point
    // interface.
    QueryRef<IOvTransPoint>(Cap(kArea), kOvIID_TransPoint)->GetValue(&x, &y);
    EXPECT_EQ(10, x) << "a refused move keeps the last point";
    EXPECT_EQ(-20, y);

    // Movable only in live-view status 3 without spot white balance.
    bench_->TakeEvents();
    bench_->Sibling(kOvCapId_LiveViewStatus).Push(4);
    EXPECT_NE(0u, DescriptionOf(Cap(kArea)).visibility & kOvCapVisibility_ReadOnlyNow);
    EXPECT_EQ(kOvStep_Failed, set());
    // The scripted refusal 41 is still active, so the kind matters: NotPermitted shows that the
    // rule stopped the set before the camera could.
    EXPECT_EQ(kOvErrorKind_NotPermitted, ErrorKind(Cap(kArea)));
    bench_->Sibling(kOvCapId_LiveViewStatus).Push(3);
    bench_->Sibling(kOvCapId_SpotWBMode).Push(1);
    EXPECT_EQ(0u, Operations(Cap(kArea)) & kOvTARNCapOperation_Set);
    int areaEvents = 0;
    for (const auto& [event, id] : bench_->TakeEvents()) areaEvents += id == kArea && event == 4 ? 1 : 0;
    // Status 4, status 3 and spot white balance 1 are three pushes, and each one changes whether
    // the area can be moved.
    EXPECT_EQ(3, areaEvents);
}

}  // namespace
}  // namespace ov::proptest
