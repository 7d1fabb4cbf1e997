// The pre-capture commands and the two resets on the scripted device control: when each is withdrawn
// and which event says so, the status check that lets status bit 0 pass, the preset number sent with
// the pre-capture and the notice to its own observers, and the resets' plain commands.
#include "ScriptedClassTest.h"
#include "contracts/CapabilityIds.h"
#include "contracts/ErrorKinds.h"

namespace ov::proptest {
namespace {

constexpr u32 kPre = kOvCapId_PreCapture;
constexpr u32 kAsync = kOvCapId_PreCaptureAsync;
constexpr u32 kResetCustom = kOvCapId_ResetCustomSetting;
constexpr u32 kResetNumber = kOvCapId_ResetFileNumber;
constexpr u32 kShutter = kOvCapId_ShutterSpeed;
// Special shutter values that are compared whole. Other speeds are packed with the numerator in
// the high 16 bits and the denominator in the low 16.
constexpr i32 kBulb = 555;
constexpr i32 kTime = 777;
constexpr u32 kStatusBit5Kind = 67;

class PreCaptureAndResets : public ScriptedClassTest {
protected:
    void SetUp() override {
        ScriptedClassTest::SetUp();
        // The fake refuses any status other than 0, including those with bit 0 set, so letting bit
        // 0 pass is the capability's own decision. It needs the status for that, which is why the
        // value is written to the live record even when the call is refused.
        control_->On(WrapperPosition::CheckDeviceStatus, [this](testsupport::DeviceCall& call) {
            call.liveRecord->value.current = static_cast<i32>(status_);
            return status_ == 0 || control_->Refuse(kStatusBit5Kind);
        });
    }
    // Passing false leaves out the white balance preset number, which a start needs, so that the
    // failing case can be tested.
    PropertyBench& FamilyBench(bool withPresetNumber = true) {
        Bench({kPre, kAsync, kResetCustom, kResetNumber},
              {kOvCapId_BatteryLevel, kShutter, kOvCapId_LiveViewSelector, kOvCapId_HDRMode, kOvCapId_MovieLogOutput,
               kOvCapId_SpotWBMode, kOvCapId_MovRecInCardStatus, kOvCapId_ExposureMode},
              {kOvCapId_RetractableLensWarningStatus});
        if (withPresetNumber) bench_->WithSiblings({kOvCapId_WBPresetNumber});
        // A marker that the start test expects to find in the record sent to the camera.
        bench_->Object().ids.SetThirdId(0x55);
        return *bench_;
    }
    // A start carries no data, hence the null type. The same call serves the pre-capture pair and
    // the resets.
    u32 Start(u32 id) { return Operate(Cap(id), kOvTARNCommand_CapStart, kOvTARNDataType_Null, 0); }

    u32 status_ = 0;
};

TEST_F(PreCaptureAndResets, TheFactoryBuildsEachWhichDescribesItself) {
    ASSERT_TRUE(FamilyBench().Create()) << bench_->Object().error.GetCode();
    // The numbers are the visibility and then the operations. When a command is withdrawn, its
    // operations go from 1 to 0 and its visibility gains 0x20, so 5 becomes 0x25 and 4 becomes
    // 0x24.
    const CapInfoRow rows[] = {
        {kPre, kOvTARNCapType_Process, 5, 1, "PreCapture"},
        {kAsync, kOvTARNCapType_Process, 5, 1, "PreCaptureAsync"},
        {kResetCustom, kOvTARNCapType_Process, 4, 1, "Reset Custom Setting"},
        {kResetNumber, kOvTARNCapType_Process, 4, 1, "Reset File Number"},
    };
    for (const CapInfoRow& row : rows) {
        ExpectCapInfo(Cap(row.id), row);
        EXPECT_TRUE(QueryRef<IOvIDObserver>(Cap(row.id), kOvIID_IDObserver));
        // Only the pre-capture pair has observers of its own.
        const bool subject = row.id == kPre || row.id == kAsync;
        EXPECT_EQ(subject, static_cast<bool>(QueryRef<IOvIDObserverSubject>(Cap(row.id), kOvIID_IDObserverSubject)));
    }
    EXPECT_TRUE(bench_->TakeEvents().empty());
}

TEST_F(PreCaptureAndResets, EachConditionWithdrawsThePreCaptureWithEvent4) {
    struct Case {
        const char* what;
        u32 sibling;
        i32 value;
        bool preCapture;  // available afterwards
        bool async;
    };
    // The two commands differ only in how they treat slow shutter speeds. 60 s, packed as 60 over
    // 1, withdraws the plain pre-capture but not the asynchronous one, while 30 s leaves both. 5
    // over 0 is treated like 60 s. Time withdraws both, and bulb neither.
    const Case cases[] = {
        {"movie live view", kOvCapId_LiveViewSelector, 1, false, false},
        {"time", kShutter, kTime, false, false},
        {"bulb", kShutter, kBulb, true, true},
        {"flash sync", kShutter, 666, true, true},
        {"60 s", kShutter, (60 << 16) | 1, false, true},
        {"30 s", kShutter, (30 << 16) | 1, true, true},
        {"1/4000 s", kShutter, (1 << 16) | 4000, true, true},
        {"no denominator", kShutter, 5 << 16, false, true},
        {"camera code -1", kShutter, -1, true, true},
        {"lens warning", kOvCapId_RetractableLensWarningStatus, 1, false, false},
        {"HDR", kOvCapId_HDRMode, 2, false, false},
        {"log output", kOvCapId_MovieLogOutput, 1, false, false},
        {"read-only exposure mode", kOvCapId_ExposureMode, 5, false, false},
        {"spot white balance", kOvCapId_SpotWBMode, 1, false, false},
        {"recording to the card", kOvCapId_MovRecInCardStatus, 1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(FamilyBench().Create());
        bench_->Sibling(c.sibling).Push(c.value);
        // Taking the events empties the queue, so they are taken once and then filtered for each
        // of the two ids.
        const Events events = bench_->TakeEvents();
        for (const auto& [id, available] : {std::pair{kPre, c.preCapture}, std::pair{kAsync, c.async}}) {
            EXPECT_EQ(available ? 1u : 0u, Operations(Cap(id))) << id;
            EXPECT_EQ(available ? 5u : 0x25u, DescriptionOf(Cap(id)).visibility) << id;
            EXPECT_EQ(available ? Events{} : (Events{{4, id}}), EventsOf(events, id)) << id;
            if (available) continue;
            EXPECT_EQ(kOvStep_Failed, Start(id));
            EXPECT_EQ(kOvErrorKind_NotPermitted, ErrorKind(Cap(id)));
        }
        EXPECT_EQ(0, control_->CallsTo(WrapperPosition::CheckDeviceStatus)) << "refused before the camera";
        // 0 lifts each of these conditions. For the shutter it has no denominator either, yet
        // unlike 5 over 0 it leaves both commands available.
        bench_->Sibling(c.sibling).Push(0);
        EXPECT_EQ(1u, Operations(Cap(kPre)));
        EXPECT_EQ(1u, Operations(Cap(kAsync)));
    }
    // A pre-capture that starts unavailable says nothing at Initialize.
    g_siblingStartValues[kShutter] = kTime;
    ASSERT_TRUE(FamilyBench().Create());
    EXPECT_EQ(0u, Operations(Cap(kPre)));
    EXPECT_TRUE(bench_->TakeEvents().empty());
}

TEST_F(PreCaptureAndResets, AStartChecksTheStatusSendsThePresetNumberAndTellsItsObservers) {
    g_siblingStartValues[kOvCapId_WBPresetNumber] = 3;
    ASSERT_TRUE(FamilyBench().Create());
    for (const auto& [id, command] :
         {std::pair{kPre, CameraCommand::PreCapture}, std::pair{kAsync, CameraCommand::PreCaptureAsync}}) {
        SCOPED_TRACE(id);
        Watch(id);
        notices_.ids.clear();
        // 0x21 is 0x20 with bit 0 added. The fake refuses both, but the start goes on with 0x21
        // and stops at 0x20, where the kind of the refusal is handed on.
        status_ = 0x21;  // bit 0 lets it go on whatever else is set
        ASSERT_EQ(kOvStep_Done, Start(id));
        ASSERT_EQ(1, control_->CallsTo(command));
        // The last logged call is the command itself, so the status check has to come before it.
        const DeviceValueRecord& sent = control_->calls.back().record;
        EXPECT_EQ(7, sent.deviceId);
        EXPECT_EQ(0x55u, sent.thirdId);
        EXPECT_EQ(3, sent.value.current);
        EXPECT_EQ(std::vector<u32>{id}, notices_.ids);

        status_ = 0x20;
        EXPECT_EQ(kOvStep_Failed, Start(id));
        EXPECT_EQ(kStatusBit5Kind, ErrorKind(Cap(id)));
        // The count is still 1: the start stopped at the status check and sent no command.
        EXPECT_EQ(1, control_->CallsTo(command));
        // With the status back at 0, the failures that follow can come from the command alone.
        status_ = 0;

        control_->Fail(command, 112);
        EXPECT_EQ(kOvStep_Done, Start(id)) << "a command the camera had already taken";
        control_->Fail(command, 8);
        // Emptied again so that the check below covers the failed start and not the ones before
        // it.
        notices_.ids.clear();
        EXPECT_EQ(kOvStep_Failed, Start(id));
        EXPECT_EQ(8u, ErrorKind(Cap(id)));
        EXPECT_TRUE(notices_.ids.empty());
        EXPECT_EQ(kOvStep_Failed, Operate(Cap(id), kOvTARNCommand_CapGet, kOvTARNDataType_Null, 0));
        EXPECT_EQ(kOvErrorKind_NotPermitted, ErrorKind(Cap(id)));
    }
    EXPECT_TRUE(bench_->TakeEvents().empty());

    // Without a preset number on the object the start cannot be made.
    const int sent = control_->CallsTo(CameraCommand::PreCapture);
    ASSERT_TRUE(FamilyBench(false).Create());
    EXPECT_EQ(kOvStep_Failed, Start(kPre));
    EXPECT_EQ(kOvErrorKind_Unexpected, ErrorKind(Cap(kPre)));
    EXPECT_EQ(sent, control_->CallsTo(CameraCommand::PreCapture));
}

TEST_F(PreCaptureAndResets, TheResetsSendTheirCommandsAndFollowTheResetRules) {
    ASSERT_TRUE(FamilyBench().Create());
    for (const auto& [id, command] : {std::pair{kResetCustom, CameraCommand::ResetCustomSetting},
                                      std::pair{kResetNumber, CameraCommand::ResetFileNumber}}) {
        SCOPED_TRACE(id);
        ASSERT_EQ(kOvStep_Done, Start(id));
        EXPECT_EQ(1, control_->CallsTo(command));
        EXPECT_EQ(7, control_->calls.back().record.deviceId);
        // The pre-capture counts 112 as done. The resets do not, and hand it on as their error
        // kind.
        control_->Fail(command, 112);
        EXPECT_EQ(kOvStep_Failed, Start(id)) << "no tolerance of its own";
        EXPECT_EQ(112u, ErrorKind(Cap(id)));
    }
    EXPECT_EQ(0, control_->CallsTo(WrapperPosition::CheckDeviceStatus));

    struct Case {
        u32 sibling;
        i32 value;
        bool custom;  // available afterwards
        bool number;
    };
    // HDR withdraws the file number reset but leaves the custom setting one, while the other two
    // conditions withdraw both. The event is 267 here, where the pre-capture pair sends 4.
    for (const Case& c : {Case{kOvCapId_HDRMode, 1, true, false}, Case{kOvCapId_SpotWBMode, 1, false, false},
                          Case{kOvCapId_MovRecInCardStatus, 1, false, false}}) {
        SCOPED_TRACE(c.sibling);
        // The bench is shared by all three cases, so the events left by the previous case's return
        // to 0 are dropped first.
        bench_->TakeEvents();
        bench_->Sibling(c.sibling).Push(c.value);
        const Events events = bench_->TakeEvents();
        for (const auto& [id, available] : {std::pair{kResetCustom, c.custom}, std::pair{kResetNumber, c.number}}) {
            EXPECT_EQ(available ? 1u : 0u, Operations(Cap(id))) << id;
            EXPECT_EQ(available ? 4u : 0x24u, DescriptionOf(Cap(id)).visibility) << id;
            EXPECT_EQ(available ? Events{} : (Events{{267, id}}), EventsOf(events, id)) << id;
        }
        // This also clears the way for the next case. The file number reset is the one checked
        // because all three conditions withdraw it.
        bench_->Sibling(c.sibling).Push(0);
        EXPECT_EQ(1u, Operations(Cap(kResetNumber)));
    }
}

}  // namespace
}  // namespace ov::proptest
