// Camera actions and shooting settings on the scripted device control: when the dust reference may
// be taken and how the camera's refusals of it count, the camera lock that always writes, the menu
// bank reset, the shooting-mode lists, the capped continuous-shooting number, the shooting limit's
// range and the settings a lens or live view withdraws.
#include <gtest/gtest.h>

#include "SettingBench.h"
#include "contracts/ErrorKinds.h"
#include "framework/capability/CapabilityEvents.h"

namespace ov::proptest {
namespace {

constexpr u32 kDust = kOvCapId_CaptureDustImage;
constexpr u32 kLock = kOvCapId_LockCamera;
constexpr u32 kMenuReset = kOvCapId_ResetMenuBank;
constexpr u32 kMode = kOvCapId_ShootingMode;
constexpr u32 kNum = kOvCapId_ContinuousShootingNum;
constexpr u32 kSet = kOvTARNCapOperation_Set;
constexpr u32 kStart = kOvTARNCapOperation_Start;
constexpr u32 kReadOnlyNow = kOvCapVisibility_ReadOnlyNow;
constexpr u16 kStatusCheck = Position(WrapperPosition::CheckDeviceStatus);
constexpr CameraCommand kCapture = CameraCommand::CaptureDustImage;

class CameraActionAndShooting : public SettingBench {
protected:
    u32 Start(u32 id) { return Operate(Cap(id), kOvTARNCommand_CapStart, kOvTARNDataType_Null, 0); }
    u32 SetBool(u32 id, bool value) { return Operate(Cap(id), kOvTARNCommand_CapSet, kOvTARNDataType_Boolean, value); }
    // The start value 9 makes sure that the get really wrote its answer: a byte left untouched
    // reads as false, and so does anything other than 1.
    bool GetBool(u32 id) {
        u8 value = 9;
        EXPECT_EQ(kOvStep_Done, Operate(Cap(id), kOvTARNCommand_CapGet, kOvTARNDataType_BooleanPtr, Ptr(&value)));
        return value == 1;
    }
    // The shooting mode's list as a host reads it.
    std::vector<u32> ModeList() {
        // The list is read in two steps. The first get reports how many elements there are, then
        // the buffer is sized and attached to the same record, and the second command fills it.
        // Asking for the array before elements is set would leave it nowhere to write.
        TARNEnumRecord e{};
        EXPECT_EQ(kOvStep_Done, Operate(Cap(kMode), kOvTARNCommand_CapGet, kOvTARNDataType_EnumPtr, Ptr(&e)));
        std::vector<u32> values(e.elementCount);
        e.elements = values.data();
        EXPECT_EQ(kOvStep_Done, Operate(Cap(kMode), kOvTARNCommand_CapGetArray, kOvTARNDataType_EnumPtr, Ptr(&e)));
        return values;
    }
    // Replaces the scripted answer. The class notices at its next read, not at this call.
    void CameraMode(i32 value) {
        control_->Answer(GetSlotOf(kMode), [=](DeviceValueRecord& r) { r.value.current = value; });
    }
};

TEST_F(CameraActionAndShooting, TheDustReferenceIsOfferedOnlyWhileNoSiblingForbidsIt) {
    struct Case {
        u32 sibling;
        i32 blocking;
    };
    // Each row names one sibling and a value that forbids the capture on its own. The lens type
    // carries two bits, 0x1000 and 0x10; the push of 0x10 alone after the loop stays allowed, so
    // 0x1000 is the one that blocks.
    const Case cases[] = {
        {kOvCapId_LensInfo, 0x30000},       {kOvCapId_LiveViewSelector, 1},
        {kOvCapId_ShutterSpeed, 777},       {kOvCapId_RetractableLensWarningStatus, 1},
        {kOvCapId_SpotWBMode, 1},           {kOvCapId_MovieLogOutput, 1},
        {kOvCapId_LensType, 0x1000 | 0x10}, {kOvCapId_HDRMode, 2},
    };
    ASSERT_TRUE(Create({kDust}));
    EXPECT_EQ(kStart, Operations(Cap(kDust)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sibling);
        PushSibling(c.sibling, c.blocking);
        EXPECT_EQ(0u, Operations(Cap(kDust)));
        EXPECT_EQ(1u | kReadOnlyNow, DescriptionOf(Cap(kDust)).visibility);
        EXPECT_EQ(kOvStep_Failed, Start(kDust));
        EXPECT_EQ(kOvErrorKind_NotPermitted, ErrorKind(Cap(kDust)));
        // Putting the sibling back before the next row keeps the rows independent, because they
        // share one bench. The two events collected below are one for the withdrawal and one for
        // the return.
        PushSibling(c.sibling, 0);
        EXPECT_EQ(kStart, Operations(Cap(kDust)));
        EXPECT_EQ(1u, DescriptionOf(Cap(kDust)).visibility);
        EXPECT_EQ((Events{{kOvCapEvent_DescriptionChanged, kDust}, {kOvCapEvent_DescriptionChanged, kDust}}),
                  TakeEvents());
    }
    PushSibling(kOvCapId_LensType, 0x10);  // another lens bit
    EXPECT_EQ(kStart, Operations(Cap(kDust)));
    // Covers the whole test: none of the refused starts reached the camera.
    EXPECT_EQ(0, control_->CallsTo(kCapture));
}

TEST_F(CameraActionAndShooting, ADustCaptureGoesToTheChosenMediaAndMarksTheFlash) {
    g_siblingStartValues[kOvCapId_SaveMedia] = 2;
    ASSERT_TRUE(Create({kDust}));
    ASSERT_EQ(kOvStep_Done, Start(kDust));
    ASSERT_EQ(1, control_->CallsTo(kCapture));
    EXPECT_EQ(7, control_->calls.back().record.deviceId);
    // The save-media value 2 is passed on as param1.
    EXPECT_EQ(2, control_->calls.back().record.param1);
    EXPECT_EQ(0, control_->calls.back().record.param2);
    // The flash sibling reads 1 after the capture although no test code pushed it. The second
    // start finds it at 1 already and so fires no event.
    EXPECT_EQ(1, ValueOf(bench_->Sibling(kOvCapId_ExternalFlashStatus).Unknown()));
    EXPECT_EQ((Events{{kOvCapEvent_ValueChanged, kOvCapId_ExternalFlashStatus}}), TakeEvents());
    ASSERT_EQ(kOvStep_Done, Start(kDust));
    EXPECT_TRUE(TakeEvents().empty()) << "the flash already shows it";

    // Bulb: refused before anything is sent.
    PushSibling(kOvCapId_ShutterSpeed, 555);
    // Unlike 777, which withdraws the command, 555 leaves it on offer and refuses the start itself
    // with kind 68. The capture count stays at the 2 from above.
    EXPECT_EQ(kOvStep_Failed, Start(kDust));
    EXPECT_EQ(68u, ErrorKind(Cap(kDust)));
    EXPECT_EQ(2, control_->CallsTo(kCapture));
    PushSibling(kOvCapId_ShutterSpeed, 0);

    // A refused status check stops the capture, unless the status shows bit 0.
    i32 status = 0;
    // The check fails on every call from here on; just the status it reports changes. With 0 the
    // capture stops and hands on DeviceLost. With 1, bit 0 is set and the capture goes ahead
    // despite the failed check, which raises the count from 2 to 3.
    control_->On(kStatusCheck, [&](testsupport::DeviceCall& call) {
        call.liveRecord->value.current = status;
        return control_->Refuse(kOvErrorKind_DeviceLost);
    });
    EXPECT_EQ(kOvStep_Failed, Start(kDust));
    EXPECT_EQ(kOvErrorKind_DeviceLost, ErrorKind(Cap(kDust)));
    EXPECT_EQ(2, control_->CallsTo(kCapture));
    status = 1;
    EXPECT_EQ(kOvStep_Done, Start(kDust));
    EXPECT_EQ(3, control_->CallsTo(kCapture));
}

TEST_F(CameraActionAndShooting, ARefusedDustCaptureIsJudgedByTheCamerasErrorNotAnEarlierOne) {
    ASSERT_TRUE(Create({kDust}));
    struct Case {
        u32 kind;
        u32 step;
    };
    // Each after a refusal with 112, which leaves 112 in the capability's own carrier.
    const Case cases[] = {
        {kOvErrorKind_DeviceStateRefused, kOvStep_Done},
        {kOvErrorKind_DeviceLost2, kOvStep_Failed},
        {21, kOvStep_Failed},
        {23, kOvStep_Failed},
    };
    for (const Case& c : cases) {
        // Brings the capability into the state the row needs: a start that counts as done but
        // leaves its refusal kind in the error.
        control_->Fail(kCapture, kOvErrorKind_DeviceStateRefused);
        ASSERT_EQ(kOvStep_Done, Start(kDust));
        ASSERT_EQ(kOvErrorKind_DeviceStateRefused, ErrorKind(Cap(kDust)));
        control_->Fail(kCapture, c.kind);
        // The step must follow the new refusal. If the kind left from the start before were
        // consulted, 21, 23 and DeviceLost2 would pass as done.
        EXPECT_EQ(c.step, Start(kDust)) << c.kind;
        EXPECT_EQ(c.kind, ErrorKind(Cap(kDust)));
    }
    // 21 and 23 carry the capability's own location.
    u32 kind = 0, location = 0, extra = 0;
    QueryRef<IOvError>(Cap(kDust), kOvIID_Error)->Get(&kind, &location, &extra);
    // The last row was 23, so this is that refusal's location. Its upper 16 bits are compared and
    // the lower ones are left open.
    EXPECT_EQ(0x13u, location >> 16);
}

TEST_F(CameraActionAndShooting, TheCameraLockAlwaysWritesAndReadsLockedAboveZero) {
    // The handler refers to this variable, so a later assignment changes the next answer. 2 reads
    // as locked and -1 as unlocked: the test is above zero, not equal to 1 or different from 0.
    i32 flag = 2;
    control_->Answer(testsupport::DeviceKey(testsupport::DeviceOp::GetLockCamera),
                     [&](DeviceValueRecord& r) { r.value.current = flag; });
    ASSERT_TRUE(Create({kLock}));
    EXPECT_TRUE(GetBool(kLock));
    flag = -1;
    EXPECT_FALSE(GetBool(kLock));
    NoticeCounter& notices = Watch(kLock);

    // The kept value is already false from the read before. The command is sent all the same, but
    // no notice goes out because nothing changed.
    EXPECT_EQ(kOvStep_Done, SetBool(kLock, false));
    EXPECT_EQ(1, control_->CallsTo(CameraCommand::UnlockCamera)) << "sent although unchanged";
    EXPECT_TRUE(notices.ids.empty());
    EXPECT_EQ(kOvStep_Done, SetBool(kLock, true));
    EXPECT_EQ(1, control_->CallsTo(CameraCommand::LockCamera));
    // The lock command carries the new value 1 in its record.
    EXPECT_EQ(1, control_->calls.back().record.value.current);
    EXPECT_EQ(1u, notices.ids.size());

    // A refusal puts the old value back; 112 counts as done.
    control_->Fail(CameraCommand::UnlockCamera, kOvErrorKind_DeviceStateRefused);
    EXPECT_EQ(kOvStep_Done, SetBool(kLock, false));
    control_->Fail(CameraCommand::UnlockCamera, kOvErrorKind_DeviceLost);
    // DeviceLost is a real failure, in contrast to the refusal just before, which returns done.
    EXPECT_EQ(kOvStep_Failed, SetBool(kLock, false));
    flag = 1;
    EXPECT_TRUE(GetBool(kLock));
    // Still the one notice from the successful lock. Neither the two refused unlocks nor the read
    // that follows them added another.
    EXPECT_EQ(1u, notices.ids.size());

    // Recording to the card withdraws Set (event 4).
    PushSibling(kOvCapId_MovRecInCardStatus, 1);
    EXPECT_EQ(0u, Operations(Cap(kLock)) & kSet);
    EXPECT_EQ(kOvStep_Failed, SetBool(kLock, false));
    EXPECT_EQ(kOvErrorKind_NotPermitted, ErrorKind(Cap(kLock)));
    // Events are taken here for the first time since Create, so this single entry also shows that
    // the writes above queued none.
    EXPECT_EQ((Events{{kOvCapEvent_DescriptionChanged, kLock}}), TakeEvents());
}

TEST_F(CameraActionAndShooting, TheMenuBankResetIsWithdrawnWhileRecordingOrMeasuring) {
    ASSERT_TRUE(Create({kMenuReset}));
    EXPECT_EQ(kOvStep_Done, Start(kMenuReset));
    EXPECT_EQ(1, control_->CallsTo(CameraCommand::ResetMenuBank));
    // Either sibling is enough to withdraw the reset, and each is put back before the next is
    // tried.
    for (u32 sibling : {kOvCapId_MovRecInCardStatus, kOvCapId_SpotWBMode}) {
        PushSibling(sibling, 1);
        EXPECT_EQ(0u, Operations(Cap(kMenuReset)));
        // The usual visibility 4 stays and the read-only bit is added to it.
        EXPECT_EQ(4u | kReadOnlyNow, DescriptionOf(Cap(kMenuReset)).visibility);
        EXPECT_EQ(kOvStep_Failed, Start(kMenuReset));
        EXPECT_EQ(kOvErrorKind_NotPermitted, ErrorKind(Cap(kMenuReset)));
        PushSibling(sibling, 0);
        EXPECT_EQ((Events{{kOvCapEvent_DescriptionChanged, kMenuReset}, {kOvCapEvent_DescriptionChanged, kMenuReset}}),
                  TakeEvents());
    }
    // Both siblings are back at 0, so the start reaches the camera and its DeviceLost is passed on
    // unchanged.
    control_->Fail(CameraCommand::ResetMenuBank, kOvErrorKind_DeviceLost);
    EXPECT_EQ(kOvStep_Failed, Start(kMenuReset));
    EXPECT_EQ(kOvErrorKind_DeviceLost, ErrorKind(Cap(kMenuReset)));
}

TEST_F(CameraActionAndShooting, TheShootingModeListFollowsMovieLiveView) {
    // The start values must be in place before Create, because the class picks its list while it
    // is being set up. Selector 1 with live view status 3 is movie live view and gives the short
    // list.
    g_siblingStartValues[kOvCapId_LiveViewSelector] = 1;
    g_siblingStartValues[kOvCapId_LiveViewStatus] = 3;
    CameraMode(3);
    ASSERT_TRUE(Create({kMode}));
    EXPECT_EQ((std::vector<u32>{0, 2}), ModeList());
    // The camera reports 3, which the short list {0, 2} lacks, so the class holds 0.
    EXPECT_EQ(0, ValueOf(Cap(kMode))) << "3 is not offered in movie live view";
    EXPECT_NE(0u, Operations(Cap(kMode)) & kSet);

    PushSibling(kOvCapId_LiveViewStatus, 0);
    EXPECT_EQ((std::vector<u32>{0, 1, 2, 3, 11}), ModeList());
    // The full list contains 3, so the camera's own mode appears again. List and value change
    // together under a single event.
    EXPECT_EQ(3, ValueOf(Cap(kMode)));
    EXPECT_EQ((Events{{kOvCapEvent_DescriptionChanged, kMode}}), TakeEvents());

    // Pushed values: an unlisted one is ignored, a listed one becomes current without an event.
    NoticeCounter& notices = Watch(kMode);
    // Push reports success even for a value it ignores, so the return value does not tell whether
    // the mode was taken over.
    EXPECT_TRUE(Push(Cap(kMode), 5));
    EXPECT_EQ(3, ValueOf(Cap(kMode)));
    EXPECT_TRUE(Push(Cap(kMode), 11));
    EXPECT_EQ(11, ValueOf(Cap(kMode)));
    // The ignored 5 sent no notice to the watchers; the 11 sent one.
    EXPECT_EQ(1u, notices.ids.size());
    EXPECT_TRUE(TakeEvents().empty());

    PushSibling(kOvCapId_MovRecInCardStatus, 1);
    EXPECT_EQ(0u, Operations(Cap(kMode)) & kSet);
    EXPECT_EQ((Events{{kOvCapEvent_DescriptionChanged, kMode}}), TakeEvents());
}

TEST_F(CameraActionAndShooting, TheContinuousShootingNumberIsCappedAndReadBack) {
    // 0x12345 is 74565, above the limit of 0xFFFF or 65535, so the get below returns 65535.
    i32 camera = 0x12345;
    control_->Answer(GetSlotOf(kNum), [&](DeviceValueRecord& r) { r.value.current = camera; });
    ASSERT_TRUE(Create({kNum}));
    EXPECT_EQ(0xFFFF, ValueOf(Cap(kNum))) << "value before any read";
    u32 value = 0;
    EXPECT_EQ(kOvStep_Done, GetUnsigned(kNum, &value));
    EXPECT_EQ(0xFFFFu, value);

    // 0x10000 is one above the limit. A number from the host is refused rather than capped, and
    // nothing is sent to the camera.
    EXPECT_EQ(kOvStep_Failed, Operate(Cap(kNum), kOvTARNCommand_CapSet, kOvTARNDataType_Unsigned, 0x10000));
    EXPECT_EQ(kOvErrorKind_BadValue, ErrorKind(Cap(kNum)));
    EXPECT_EQ(0, control_->CallsTo(SetSlotOf(kNum)));

    camera = 9;  // the camera keeps another number
    EXPECT_EQ(kOvStep_Done, Operate(Cap(kNum), kOvTARNCommand_CapSet, kOvTARNDataType_Unsigned, 20));
    // The write is followed by a read, so the last call is the read and the one before it is the
    // write with 20.
    EXPECT_EQ(20, control_->calls[control_->calls.size() - 2].record.value.current);
    // What the camera answered wins over what was asked for: the class holds 9, not 20.
    EXPECT_EQ(9, ValueOf(Cap(kNum)));
    EXPECT_EQ((Events{{kOvCapEvent_ValueChanged, kNum}}), TakeEvents());

    PushSibling(kOvCapId_SpotWBMode, 1);
    EXPECT_EQ(0u, Operations(Cap(kNum)) & kSet);
    EXPECT_EQ((Events{{kOvCapEvent_DescriptionChanged, kNum}}), TakeEvents());
}

TEST_F(CameraActionAndShooting, TheShootingLimitKeepsWithinTheCamerasMaximum) {
    constexpr u32 kLimit = kOvCapId_ShootingLimit;
    i32 maximum = 100;
    // The maximum is read through a reference at each call, so the test can lower it later.
    // Current 120 and default 150 lie above it on purpose.
    control_->Answer(GetSlotOf(kLimit), [&](DeviceValueRecord& r) {
        r.value.current = 120, r.value.defaultValue = 150, r.value.minimum = 1, r.value.maximum = maximum;
    });
    ASSERT_TRUE(Create({kLimit}));
    TARNRangeRecord range{};
    ASSERT_EQ(kOvStep_Done, Operate(Cap(kLimit), kOvTARNCommand_CapGet, kOvTARNDataType_RangePtr, Ptr(&range)));
    EXPECT_DOUBLE_EQ(1, range.minimum);
    EXPECT_DOUBLE_EQ(100, range.maximum);
    // From 1 to 100 there are 100 values. Both 120 and 150 are cut to 100, which is index 100 - 1
    // = 99.
    EXPECT_EQ(100u, range.stepCount);
    EXPECT_EQ(99u, range.stepIndex) << "value and default kept at the maximum";
    EXPECT_EQ(99u, range.defaultStepIndex);

    // A new compression level may bring a smaller maximum.
    maximum = 50;
    // The compression level is what makes the class read its range again; changing the variable
    // alone would do nothing. With 50 as maximum the value is cut again, giving 50 steps and index
    // 49.
    PushSibling(kOvCapId_CompressionLevel, 2);
    EXPECT_EQ((Events{{kOvCapEvent_DescriptionChanged, kLimit}}), TakeEvents());
    ASSERT_EQ(kOvStep_Done, Operate(Cap(kLimit), kOvTARNCommand_CapGet, kOvTARNDataType_RangePtr, Ptr(&range)));
    EXPECT_EQ(50u, range.stepCount);
    EXPECT_EQ(49u, range.stepIndex);
    PushSibling(kOvCapId_MovRecInCardStatus, 1);
    EXPECT_EQ(0u, Operations(Cap(kLimit)) & kSet);
    // A changed range is told as DescriptionChanged, while losing Set is told as
    // AvailabilityChanged.
    EXPECT_EQ((Events{{kOvCapEvent_AvailabilityChanged, kLimit}}), TakeEvents());
}

TEST_F(CameraActionAndShooting, SettingsWithdrawnByALensKindLiveViewOrTheExposureMode) {
    struct Case {
        u32 id;
        u32 sibling;
        i32 refusing;
    };
    // Each row pairs one setting with a sibling value that withdraws it. A setting with several
    // rows depends on several siblings, each of which is enough alone.
    const Case cases[] = {
        {kOvCapId_CCDDataMode, kOvCapId_LensType, 0x1000},
        {kOvCapId_CCDDataMode, kOvCapId_SpotWBMode, 1},
        {kOvCapId_NoiseReduction, kOvCapId_LiveViewPhotoShootingMode, 1},
        {kOvCapId_NoiseReduction, kOvCapId_MovRecInCardStatus, 1},
        {kOvCapId_NoiseReductionHighISO, kOvCapId_SpotWBMode, 1},
        {kOvCapId_IsoControl, kOvCapId_ExposureMode, 5},
    };
    control_->Answer(GetSlotOf(kOvCapId_NoiseReduction), [](DeviceValueRecord& r) { r.value.current = 2; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sibling);
        // Every row starts with a new bench holding just its own setting, so the events taken at
        // the end belong to that setting.
        ASSERT_TRUE(Create({c.id}));
        EXPECT_NE(0u, Operations(Cap(c.id)) & kSet);
        PushSibling(c.sibling, c.refusing);
        EXPECT_EQ(0u, Operations(Cap(c.id)) & kSet);
        PushSibling(c.sibling, 0);
        EXPECT_NE(0u, Operations(Cap(c.id)) & kSet);
        // One event for the withdrawal and one for the return, both of the same kind.
        EXPECT_EQ((Events{{kOvCapEvent_AvailabilityChanged, c.id}, {kOvCapEvent_AvailabilityChanged, c.id}}),
                  TakeEvents());
    }
    // Noise reduction and the display-error status are on only for the camera's 1.
    control_->Answer(GetSlotOf(kOvCapId_InfoDisplayErrStatus), [](DeviceValueRecord& r) { r.value.current = 2; });
    ASSERT_TRUE(Create({kOvCapId_NoiseReduction, kOvCapId_InfoDisplayErrStatus}));
    // The camera's 2 was scripted before the loop and is not treated as on. The camera lock
    // differs here, since it reads any number above zero as locked.
    EXPECT_FALSE(GetBool(kOvCapId_NoiseReduction));
    EXPECT_FALSE(GetBool(kOvCapId_InfoDisplayErrStatus));
    control_->Answer(GetSlotOf(kOvCapId_InfoDisplayErrStatus), [](DeviceValueRecord& r) { r.value.current = 1; });
    // No new Create is needed after the answer changes, because the get asks the camera again.
    EXPECT_TRUE(GetBool(kOvCapId_InfoDisplayErrStatus));
}

}  // namespace
}  // namespace ov::proptest
