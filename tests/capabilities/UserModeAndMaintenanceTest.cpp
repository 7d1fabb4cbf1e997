// The user modes and the remaining exposure time (read-only values), and the two maintenance commands
// (pixel mapping, saving the settings) on the scripted device control.
#include <gtest/gtest.h>

#include "PropertyFixture.h"
#include "ScriptedCamera.h"
#include "contracts/CapabilityIds.h"
#include "contracts/ErrorKinds.h"
#include "framework/capability/CapabilityEvents.h"

namespace ov::proptest {
namespace {

using Events = std::vector<std::pair<u32, u32>>;

constexpr u32 kMode = kOvCapId_ExposureMode;
constexpr u32 kUser1 = kOvCapId_UserMode1;
constexpr u32 kUser2 = kOvCapId_UserMode2;
constexpr u32 kUser3 = kOvCapId_UserMode3;
constexpr u32 kRemaining = kOvCapId_RemainingExposureTime;
constexpr u32 kPixelMapping = kOvCapId_InitiatePixelMapping;
constexpr u32 kSaveSettings = kOvCapId_SaveCameraSetting;
constexpr u32 kRecording = kOvCapId_MovRecInCardStatus;
constexpr u32 kLock = kOvCapId_LockCamera;
constexpr u32 kFlexibleProgram = kOvCapId_FlexibleProgram;
// The code the scripted status check fails with. It differs from the 21 used for failures of other
// calls, so the two cannot be confused.
constexpr u32 kStatusRefused = 41;

// Fixture that makes the six classes over one scripted control. The scripted answers read
// userMode_ and status_ through this at each call, so a test changes what the camera says by
// assigning the member, with no new script. Bench prepares the objects, and the test calls Create
// itself because some tests expect that to fail.
class ReadOnlyValuesAndCommands : public ::testing::Test {
protected:
    void SetUp() override {
        // control_ is made by its member initializer before SetUp runs and is already in the
        // count. Taking it off gives the figure that TearDown must find again after the release.
        liveAtStart_ = g_live - 1;
        control_->Answer(Position(WrapperPosition::GetUserMode),
                         [this](DeviceValueRecord& r) { r.value.current = userMode_; });
        control_->Answer(GetSlotOf(kRemaining), [](DeviceValueRecord& r) { r.value.current = 1234; });
        // The status word is stored before the call is refused, so the class can look at its bits
        // although the call failed. Any status but 0 refuses the call, including 0x10, which does
        // not block pixel mapping.
        control_->On(WrapperPosition::CheckDeviceStatus, [this](testsupport::DeviceCall& call) {
            call.liveRecord->value.current = static_cast<i32>(status_);
            return status_ == 0 || control_->Refuse(kStatusRefused);
        });
    }
    void TearDown() override {
        // The bench goes first, so that its capabilities are gone before the control is released
        // and the live objects are counted.
        bench_.reset();
        // The start values are global and would otherwise carry over into the next test's
        // siblings.
        g_siblingStartValues.clear();
        control_->Release();
        EXPECT_EQ(liveAtStart_, g_live) << "a fake or capability outlived its test";
    }

    // The start value is stored before the siblings are made. Other start values, such as the
    // recording one, must also be set before this call. A second call replaces the bench, so
    // pointers got from Cap before it must not be used again.
    PropertyBench& Bench(i32 exposureMode) {
        g_siblingStartValues[kMode] = exposureMode;
        bench_ = std::make_unique<PropertyBench>(control_, 7);
        bench_->WithEvents().WithSiblings({kMode, kRecording, kFlexibleProgram}).WithBooleanSibling(kLock);
        for (u32 id : {kUser1, kUser2, kUser3, kRemaining, kPixelMapping, kSaveSettings}) {
            bench_->With(ClassIdOf(id), id);
        }
        return *bench_;
    }
    IOvUnknown* Cap(u32 id) { return bench_->Find(id); }
    u32 Default(u32 id) {
        // 99 is a value no test here expects, so a command that reports success without writing an
        // answer still shows up.
        u32 value = 99;
        EXPECT_EQ(kOvStep_Done,
                  Operate(Cap(id), kOvTARNCommand_CapGetDefault, kOvTARNDataType_UnsignedPtr, Ptr(&value)));
        return value;
    }
    u32 Get(u32 id) {
        u32 value = 99;
        EXPECT_EQ(kOvStep_Done, Operate(Cap(id), kOvTARNCommand_CapGet, kOvTARNDataType_UnsignedPtr, Ptr(&value)));
        return value;
    }
    u32 Start(u32 id) { return Operate(Cap(id), kOvTARNCommand_CapStart, kOvTARNDataType_Null, 0); }
    int UserModeReads() { return control_->CallsTo(Position(WrapperPosition::GetUserMode)); }

    testsupport::FakeDeviceControl* control_ = NewScriptedDeviceControl();
    i32 userMode_ = 21;
    u32 status_ = 0;
    std::unique_ptr<PropertyBench> bench_;
    int liveAtStart_ = 0;
};

TEST_F(ReadOnlyValuesAndCommands, TheFactoryBuildsEachWhichDescribesItself) {
    ASSERT_TRUE(Bench(0).Create()) << bench_->Object().error.GetCode();
    struct Case {
        u32 id;
        u32 type;
        u32 operations;
        const char* text;
    };
    const Case cases[] = {
        {kUser1, kOvTARNCapType_Unsigned, 18, "User Mode1"},
        {kUser2, kOvTARNCapType_Unsigned, 18, "User Mode2"},
        {kUser3, kOvTARNCapType_Unsigned, 18, "UserMode3"},
        {kRemaining, kOvTARNCapType_Unsigned, 18, "RemainingExposureTime"},
        {kPixelMapping, kOvTARNCapType_Process, 1, "InitiatePixelMapping"},
        {kSaveSettings, kOvTARNCapType_Process, 0, "SaveCameraSetting"},  // the camera is not locked
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TARNCapInfoRecord info{};
        ASSERT_TRUE(static_cast<IOvCapability*>(Cap(c.id))->GetCapInfo(&info));
        EXPECT_EQ(c.id, info.capId);
        EXPECT_EQ(c.type, info.capType);
        // A class that offers no operation has bit 0x20 added to its visibility: 4 becomes 0x24.
        EXPECT_EQ(c.operations != 0 ? 4u : 0x24u, info.visibility);
        EXPECT_EQ(c.operations, info.operations);
        EXPECT_STREQ(c.text, info.description);
    }
    // Exposure mode 0 is none of the user settings, so the default is seen here without the
    // scripted 21.
    EXPECT_EQ(19u, Default(kUser1));
    EXPECT_EQ(0u, Default(kRemaining));
    EXPECT_EQ(0, control_->CallsTo(GetSlotOf(kRemaining))) << "not read until a host asks";
    EXPECT_EQ(1234u, Get(kRemaining));
    EXPECT_EQ(1234u, Get(kRemaining));
    // Two gets make two reads: the value is fetched each time and not served from an earlier
    // answer.
    EXPECT_EQ(2, control_->CallsTo(GetSlotOf(kRemaining)));
    EXPECT_EQ(kOvStep_Failed, Operate(Cap(kUser1), kOvTARNCommand_CapSet, kOvTARNDataType_Unsigned, 20));
    EXPECT_EQ(kOvErrorKind_NotPermitted, ErrorKind(Cap(kUser1)));
    EXPECT_TRUE(bench_->TakeEvents().empty());
}

TEST_F(ReadOnlyValuesAndCommands, EachUserModeReadsTheCameraOnlyInItsOwnSetting) {
    // Mode 16 belongs to the second user mode, as 15 does to the first, so creation reads the
    // camera once, for kUser2.
    ASSERT_TRUE(Bench(16).Create());
    EXPECT_EQ(1, UserModeReads()) << "only the second";
    EXPECT_EQ(19u, Get(kUser1));
    EXPECT_EQ(21u, Get(kUser2));
    EXPECT_EQ(19u, Get(kUser3));
    // One read from creation and one from the get of kUser2. The gets of the other two answer 19
    // without asking the camera.
    EXPECT_EQ(2, UserModeReads()) << "a get reads in its own setting only";

    NoticeCounter counter;
    QueryRef<IOvIDObserverSubject>(Cap(kUser1), kOvIID_IDObserverSubject)->Attach(&counter);
    // The camera reports the user setting changed; only the setting the dial is on reads.
    userMode_ = 22;
    // Both notices below succeed, but the dial is still on 16, so kUser2 alone adds a read.
    const int before = UserModeReads();
    EXPECT_TRUE(Push(Cap(kUser1)));
    EXPECT_TRUE(Push(Cap(kUser2)));
    EXPECT_EQ(before + 1, UserModeReads());
    EXPECT_EQ((Events{{6, kUser2}}), bench_->TakeEvents());
    // The counter is attached to kUser1, which kept its 19, so the change of kUser2 must not reach
    // it.
    EXPECT_TRUE(counter.ids.empty());

    // Turning the dial to user setting 1 reads it: a new value is told, an unchanged one is not.
    bench_->Sibling(kMode).Push(15);
    EXPECT_EQ(22, ValueOf(Cap(kUser1)));
    EXPECT_EQ((Events{{6, kUser1}}), bench_->TakeEvents());
    EXPECT_EQ((std::vector<u32>{kUser1}), counter.ids);
    // Leaving setting 1 raises nothing, and coming back reads 22 again, which equals the value
    // kept, so no event follows.
    bench_->Sibling(kMode).Push(3);
    bench_->Sibling(kMode).Push(15);
    EXPECT_TRUE(bench_->TakeEvents().empty());
    // Detached while this bench still exists; the Bench call further down replaces the capability
    // the counter is attached to.
    QueryRef<IOvIDObserverSubject>(Cap(kUser1), kOvIID_IDObserverSubject)->Detach(&counter);

    // A camera that cannot be read in its own setting fails it.
    control_->Fail(Position(WrapperPosition::GetUserMode), 21);
    // The dial is still on 15, so this notice makes kUser1 read and meet the failure. The 21 here
    // is the scripted error code, not the user mode of the same number.
    EXPECT_FALSE(Push(Cap(kUser1)));
    EXPECT_EQ(21u, ErrorKind(Cap(kUser1)));
    EXPECT_FALSE(Bench(18).Create());
    EXPECT_EQ(21u, bench_->Object().error.GetCode());
    // The scripted failure is still in force, so success shows that creation made no such read.
    EXPECT_TRUE(Bench(0).Create()) << "no user setting, nothing read";
}

TEST_F(ReadOnlyValuesAndCommands, PixelMappingIsRefusedWhileTheStatusCheckFailsWithBit0Or1) {
    // Set before Bench, which changes only the exposure mode's start value, so the recording
    // sibling starts at 1.
    g_siblingStartValues[kRecording] = 1;
    ASSERT_TRUE(Bench(0).Create());
    EXPECT_EQ(1u, Operations(Cap(kPixelMapping))) << "the unchanged status ends the check before recording";
    bench_->Sibling(kRecording).Push(0);
    EXPECT_TRUE(bench_->TakeEvents().empty());
    bench_->Sibling(kRecording).Push(1);
    EXPECT_EQ(0u, Operations(Cap(kPixelMapping)));
    EXPECT_EQ(0x24u, DescriptionOf(Cap(kPixelMapping)).visibility);
    bench_->Sibling(kRecording).Push(0);
    // One event for the withdrawal at 1 and one for the return at 0. The first push of 0 changed
    // nothing and added none.
    EXPECT_EQ((Events{{267, kPixelMapping}, {267, kPixelMapping}}), bench_->TakeEvents());

    struct Case {
        u32 status;
        bool startable;
    };
    // Refused and startable take turns, so each step must change the answer. 0x10 & 0x03 is 0, so
    // mapping may start although the status call itself fails. 0x03 comes last to leave the
    // command refused for the start below.
    for (const Case& c : {Case{0x01, false}, Case{0x10, true}, Case{0x02, false}, Case{0, true}, Case{0x03, false}}) {
        SCOPED_TRACE(c.status);
        status_ = c.status;
        // The push prompts the class to check the status again. The number pushed only has to
        // differ from the one before it.
        bench_->Sibling(kFlexibleProgram).Push(static_cast<i32>(c.status));
        EXPECT_EQ(c.startable ? 1u : 0u, Operations(Cap(kPixelMapping)));
    }
    EXPECT_EQ(kOvStep_Failed, Start(kPixelMapping));
    EXPECT_EQ(kOvErrorKind_NotPermitted, ErrorKind(Cap(kPixelMapping)));
    // The refused start ends in the class and never reaches the camera.
    EXPECT_EQ(0, control_->CallsTo(CameraCommand::InitiatePixelMapping));

    status_ = 0;
    bench_->Sibling(kFlexibleProgram).Push(0);
    ASSERT_EQ(kOvStep_Done, Start(kPixelMapping));
    ASSERT_EQ(1, control_->CallsTo(CameraCommand::InitiatePixelMapping));
    // 7 is the device id Bench gave the bench. back() is the last call of any kind, so the command
    // must be the last thing the control was asked.
    EXPECT_EQ(7, control_->calls.back().record.deviceId);
    // Here the start is permitted and the camera itself fails, so the camera's 21 is reported
    // instead of NotPermitted.
    control_->Fail(CameraCommand::InitiatePixelMapping, 21);
    EXPECT_EQ(kOvStep_Failed, Start(kPixelMapping));
    EXPECT_EQ(21u, ErrorKind(Cap(kPixelMapping)));
}

TEST_F(ReadOnlyValuesAndCommands, SavingTheSettingsNeedsTheCameraLockedAndNoRecording) {
    ASSERT_TRUE(Bench(0).Create());
    EXPECT_EQ(kOvStep_Failed, Start(kSaveSettings));
    EXPECT_EQ(kOvErrorKind_NotPermitted, ErrorKind(Cap(kSaveSettings)));
    struct Step {
        u32 sibling;
        i32 value;
        u32 operations;
    };
    // Each step builds on the state the last one left: locking offers the command, recording
    // withdraws it, the end of recording brings it back, and unlocking withdraws it again.
    for (const Step& s : {Step{kLock, 1, 1}, Step{kRecording, 1, 0}, Step{kRecording, 0, 1}, Step{kLock, 0, 0}}) {
        bench_->Sibling(s.sibling).Push(s.value);
        EXPECT_EQ(s.operations, Operations(Cap(kSaveSettings))) << std::hex << s.sibling << " " << s.value;
        EXPECT_EQ(s.operations != 0 ? 4u : 0x24u, DescriptionOf(Cap(kSaveSettings)).visibility);
    }
    // Four steps, four changes. The events are filtered by class because recording also affects
    // pixel mapping, which is in the same bench.
    EXPECT_EQ((Events{{267, kSaveSettings}, {267, kSaveSettings}, {267, kSaveSettings}, {267, kSaveSettings}}),
              EventsOf(bench_->TakeEvents(), kSaveSettings));
    // The last step above left the camera unlocked.
    bench_->Sibling(kLock).Push(1);
    ASSERT_EQ(kOvStep_Done, Start(kSaveSettings));
    EXPECT_EQ(1, control_->CallsTo(CameraCommand::SaveCameraSetting));
    EXPECT_EQ(7, control_->calls.back().record.deviceId);
}

}  // namespace
}  // namespace ov::proptest
