// Exposure-base tuning, exposure delay, metering mode and the two locks on the scripted device
// control: the offsets in clamped sixths, what the delay and metering mode take and when they may be
// set, the lock commands that leave the value to the camera, and the lock's own availability.
#include "ScriptedClassTest.h"
#include "capabilities/exposure/ExposureBaseAndLocks.h"
#include "contracts/CapabilityIds.h"
#include "contracts/ErrorKinds.h"

namespace ov::proptest {
namespace {

// Drives the exposure-base offsets, the exposure delay, the metering mode and the two locks
// together on one bench over a scripted camera. A test scripts what the camera answers, creates
// the bench, then sets values as a host would or pushes siblings, and checks the writes,
// operations, events and error kinds that follow. The members also affect one another: the
// exposure lock's value decides whether the metering mode can be set. TakeEvents() empties the
// record, so tests call it before a change to see that change alone.
constexpr u32 kMatrix = kOvCapId_ExpBaseMatrix;
constexpr u32 kCenter = kOvCapId_ExpBaseCenter;
constexpr u32 kSpot = kOvCapId_ExpBaseSpot;
constexpr u32 kDelay = kOvCapId_ExposureDelayEx;
constexpr u32 kMetering = kOvCapId_MeteringMode;
constexpr u32 kLock = kOvCapId_LockExposure;
constexpr u32 kFlashLock = kOvCapId_LockFlashExposure;
constexpr u32 kSet = kOvTARNCapOperation_Set;
// Has all bits set, so it reaches the sibling as -1 when cast to i32 for the push.
constexpr u32 kNoAperture = 0xFFFFFFFF;

class ExposureBaseAndLocks : public ScriptedClassTest {
protected:
    void SetUp() override {
        ScriptedClassTest::SetUp();
        // The status word is written to the live record before the call is refused, so a status
        // other than 0 arrives together with failure 68. The class has to look at the word even
        // though the call failed. The handler reads status_ at call time, so tests can change it
        // later.
        control_->On(WrapperPosition::CheckDeviceStatus, [this](testsupport::DeviceCall& call) {
            call.liveRecord->value.current = static_cast<i32>(status_);
            return status_ == 0 || control_->Refuse(68);
        });
    }
    PropertyBench& FamilyBench() {
        return Bench({kMatrix, kCenter, kSpot, kDelay, kMetering, kLock, kFlashLock},
                     {kOvCapId_MovRecInCardStatus, kOvCapId_SpotWBMode, kOvCapId_Aperture, kOvCapId_FlexibleProgram,
                      kOvCapId_ExposureMode},
                     {kOvCapId_RetractableLensWarningStatus});
    }
    // The data type is left to the caller, so that a test can also send a type the lock must
    // reject.
    u32 SetBoolean(u32 id, u32 dataType, TARNData data) { return Operate(Cap(id), kOvTARNCommand_CapSet, dataType, data); }
    bool BooleanOf(u32 id) { return QueryRef<IOvTransBoolean>(Cap(id), kOvIID_TransBoolean)->GetValue(); }

    // The camera's status word; a change is noticed at the next status check, which the tests
    // bring about by pushing the program shift.
    u32 status_ = 0;
};

TEST_F(ExposureBaseAndLocks, TheFactoryBuildsEachWhichDescribesItself) {
    ASSERT_TRUE(FamilyBench().Create()) << bench_->Object().error.GetCode();
    // The operation masks tell who can be set: 6 and 22 contain the Set bit 4, while the 2 of the
    // flash-value lock does not.
    const CapInfoRow rows[] = {
        {kMatrix, kOvTARNCapType_Range, 4, 6, "Exposure Base Matrix"},
        {kCenter, kOvTARNCapType_Range, 4, 6, "Exposure Base Center"},
        {kSpot, kOvTARNCapType_Range, 4, 6, "Exposure Base Spot"},
        {kDelay, kOvTARNCapType_Unsigned, 4, 22, "Exposure Delay Ex"},
        {kMetering, kOvTARNCapType_Unsigned, 5, 22, "Metering Mode"},
        {kLock, kOvTARNCapType_Boolean, 4, 22, "Lock Exposure"},
        {kFlashLock, kOvTARNCapType_Boolean, 4, 2, "FV Lock"},
    };
    for (const CapInfoRow& row : rows) ExpectCapInfo(Cap(row.id), row);
    EXPECT_TRUE(bench_->TakeEvents().empty());
    // Only the delay and the lock read the camera at Initialize.
    for (u32 id : {kMatrix, kCenter, kSpot, kMetering, kFlashLock}) EXPECT_EQ(0, control_->CallsTo(GetSlotOf(id)));
}

TEST_F(ExposureBaseAndLocks, ExposureBaseReadsClampedSixthsAndWritesStepsRoundedAwayFromZero) {
    ASSERT_TRUE(FamilyBench().Create());
    for (u32 id : {kMatrix, kCenter, kSpot}) {
        SCOPED_TRACE(id);
        const TARNRangeRecord start = RangeOf(Cap(id));
        // Thirteen steps run from -6 to 6 sixths, so one index step is a sixth of a stop and index
        // 6 is zero.
        EXPECT_EQ(13u, start.stepCount);
        EXPECT_DOUBLE_EQ(-1.0, start.minimum);
        EXPECT_DOUBLE_EQ(1.0, start.maximum);

        struct Read {
            i32 camera;
            double stops;
            i32 kept;
        };
        // The camera's sixths are clamped before they are kept: 7 becomes 6 and reads as 1.0 stop,
        // -9 becomes -6 and reads as -1.0. Inside the range 3 is simply 0.5.
        for (const Read& r : {Read{7, 1.0, 6}, Read{-9, -1.0, -6}, Read{3, 0.5, 3}, Read{-1, -1.0 / 6, -1}}) {
            control_->Answer(GetSlotOf(id), [&r](DeviceValueRecord& rec) { rec.value.current = r.camera; });
            // Called for its effect: this get makes the capability read the camera, and RealOf()
            // below returns what was kept from it.
            RangeOf(Cap(id));
            EXPECT_DOUBLE_EQ(r.stops, RealOf(Cap(id))) << r.camera;
            EXPECT_EQ(r.kept, bench_->As<COvCapExpBase>(id)->DeviceSixths()) << r.camera;
        }
        // The index maps to index - 6 sixths: 0 gives -6, 12 gives 6 and 7 gives 1. The last is
        // the delicate one, since -1 + 7/6 is not exact in floating point and a result just under
        // one sixth would be cut down to 0 without the rounding.
        for (const auto& [index, sixths] : {std::pair{0u, -6}, std::pair{12u, 6}, std::pair{7u, 1}}) {
            ASSERT_EQ(kOvStep_Done, SetIndex(Cap(id), index));
            EXPECT_EQ(sixths, Written(SetSlotOf(id)).back()) << index;
        }
        // The camera's change reports are not taken: only a get reads it.
        Watch(id);
        const double held = RealOf(Cap(id));
        // The report is accepted as handled, yet neither the value moves nor an observer hears of
        // it.
        EXPECT_TRUE(PushReal(Cap(id), -3));
        EXPECT_DOUBLE_EQ(held, RealOf(Cap(id)));
        EXPECT_TRUE(notices_.ids.empty());
    }
}

TEST_F(ExposureBaseAndLocks, TheDelayTakesTheCamerasDefaultAndFollowsTheRecordingRule) {
    // Scripted before Create, because the default is taken from the read at Initialize. Current
    // and default differ, so mixing them up would show as 3 instead of 1.
    control_->Answer(GetSlotOf(kDelay), [](DeviceValueRecord& r) {
        r.value.current = 3;
        r.value.defaultValue = 1;
    });
    ASSERT_TRUE(FamilyBench().Create());
    u32 value = 0;
    ASSERT_EQ(kOvStep_Done, Operate(Cap(kDelay), kOvTARNCommand_CapGetDefault, kOvTARNDataType_UnsignedPtr, Ptr(&value)));
    EXPECT_EQ(1u, value) << "the default of the read at Initialize";
    // The delay is a plain number, not an index, so the 5 goes to the camera as given.
    ASSERT_EQ(kOvStep_Done, Operate(Cap(kDelay), kOvTARNCommand_CapSet, kOvTARNDataType_Unsigned, 5));
    EXPECT_EQ(5, Written(SetSlotOf(kDelay)).back());

    for (u32 sibling : {kOvCapId_MovRecInCardStatus, kOvCapId_SpotWBMode}) {
        SCOPED_TRACE(sibling);
        // Clears what the previous sibling's release sent, since that also changed the Set bit and
        // would be counted here.
        bench_->TakeEvents();
        bench_->Sibling(sibling).Push(1);
        EXPECT_EQ(0u, Operations(Cap(kDelay)) & kSet);
        // Taken once and kept, because a second TakeEvents() would find nothing left for the other
        // ids.
        const Events events = bench_->TakeEvents();
        for (u32 id : {kMatrix, kCenter, kSpot, kDelay}) EXPECT_EQ((Events{{267, id}}), EventsOf(events, id)) << id;
        bench_->Sibling(sibling).Push(0);
        EXPECT_EQ(kSet, Operations(Cap(kDelay)) & kSet);
    }
}

TEST_F(ExposureBaseAndLocks, MeteringModeIsRefusedByEachConditionWithEvent4) {
    ASSERT_TRUE(FamilyBench().Create());
    EXPECT_EQ(0, ValueOf(Cap(kMetering))) << "0 until the first get";
    // The change function gets 1 to bring the condition about and 0 to lift it, and both
    // directions must send one event 4.
    struct Case {
        const char* what;
        std::function<void(i32)> change;
    };
    auto& bench = *bench_;
    const Case cases[] = {
        {"spot white balance", [&bench](i32 v) { bench.Sibling(kOvCapId_SpotWBMode).Push(v); }},
        {"recording", [&bench](i32 v) { bench.Sibling(kOvCapId_MovRecInCardStatus).Push(v); }},
        {"exposure locked",
         [this](i32 v) { QueryRef<IOvTransBoolean>(Cap(kLock), kOvIID_TransBoolean)->SetValue(v != 0); }},
        {"read-only exposure mode", [&bench](i32 v) { bench.Sibling(kOvCapId_ExposureMode).Push(v != 0 ? 5 : 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bench_->TakeEvents();
        c.change(1);
        EXPECT_EQ(0u, Operations(Cap(kMetering)) & kSet);
        EXPECT_EQ((Events{{4, kMetering}}), EventsOf(bench_->TakeEvents(), kMetering));
        EXPECT_EQ(kOvStep_Failed, Operate(Cap(kMetering), kOvTARNCommand_CapSet, kOvTARNDataType_Unsigned, 2));
        EXPECT_EQ(kOvErrorKind_NotPermitted, ErrorKind(Cap(kMetering)));
        c.change(0);
        EXPECT_EQ(kSet, Operations(Cap(kMetering)) & kSet);
        EXPECT_EQ((Events{{4, kMetering}}), EventsOf(bench_->TakeEvents(), kMetering));
    }
    // With the conditions lifted again the same set that was refused goes through, and 2 is
    // written unchanged.
    ASSERT_EQ(kOvStep_Done, Operate(Cap(kMetering), kOvTARNCommand_CapSet, kOvTARNDataType_Unsigned, 2));
    EXPECT_EQ(2, Written(SetSlotOf(kMetering)).back());
}

TEST_F(ExposureBaseAndLocks, TheLockSendsItsCommandAndTheValueStaysTheCameras) {
    ASSERT_TRUE(FamilyBench().Create());
    Watch(kLock);
    u8 one = 1;
    struct Case {
        u32 dataType;
        TARNData data;
        CameraCommand sent;
    };
    // The lock is sent when the low byte is 1: 0x101 has the low byte 1 and locks, while 2 unlocks
    // although it is not zero. A BooleanPtr is read through the pointer instead.
    const Case cases[] = {
        {kOvTARNDataType_Boolean, 1, CameraCommand::LockExposure},
        {kOvTARNDataType_Boolean, 2, CameraCommand::UnlockExposure},
        {kOvTARNDataType_Boolean, 0x101, CameraCommand::LockExposure},  // the low byte decides
        {kOvTARNDataType_BooleanPtr, Ptr(&one), CameraCommand::LockExposure},
        {kOvTARNDataType_Boolean, 0, CameraCommand::UnlockExposure},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        // Cleared so that the size check proves a single command per set, with no read of the
        // camera alongside it.
        control_->calls.clear();
        ASSERT_EQ(kOvStep_Done, SetBoolean(kLock, c.dataType, c.data));
        ASSERT_EQ(1u, control_->calls.size());
        EXPECT_EQ(static_cast<u32>(c.sent), control_->calls.back().code);
        EXPECT_EQ(7, control_->calls.back().record.deviceId);
        EXPECT_FALSE(BooleanOf(kLock)) << "the set leaves the value alone";
    }
    EXPECT_TRUE(notices_.ids.empty());

    // A get reads the camera's lock.
    control_->Answer(GetSlotOf(kLock), [](DeviceValueRecord& r) { r.value.current = 1; });
    u8 value = 0;
    ASSERT_EQ(kOvStep_Done, Operate(Cap(kLock), kOvTARNCommand_CapGet, kOvTARNDataType_BooleanPtr, Ptr(&value)));
    EXPECT_EQ(1, value);

    // Kind 112 from the camera still counts as done for the host, whereas 8 fails the set and is
    // passed on as its kind.
    control_->Fail(CameraCommand::LockExposure, 112);
    EXPECT_EQ(kOvStep_Done, SetBoolean(kLock, kOvTARNDataType_Boolean, 1));
    control_->Fail(CameraCommand::LockExposure, 8);
    EXPECT_EQ(kOvStep_Failed, SetBoolean(kLock, kOvTARNDataType_Boolean, 1));
    EXPECT_EQ(8u, ErrorKind(Cap(kLock)));
    EXPECT_EQ(kOvStep_Failed, SetBoolean(kLock, kOvTARNDataType_Unsigned, 1));
    EXPECT_EQ(kOvErrorKind_WrongDataType, ErrorKind(Cap(kLock)));

    // The flash-value lock is read only; a camera value of 2 is not locked.
    EXPECT_EQ(kOvStep_Failed, SetBoolean(kFlashLock, kOvTARNDataType_Boolean, 1));
    EXPECT_EQ(kOvErrorKind_NotPermitted, ErrorKind(Cap(kFlashLock)));
    for (const auto& [camera, locked] : {std::pair{1, 1}, std::pair{2, 0}}) {
        // The value is copied into the handler, since the handler stays on the control after this
        // pass has ended.
        control_->Answer(GetSlotOf(kFlashLock), [c = camera](DeviceValueRecord& r) { r.value.current = c; });
        ASSERT_EQ(kOvStep_Done,
                  Operate(Cap(kFlashLock), kOvTARNCommand_CapGet, kOvTARNDataType_BooleanPtr, Ptr(&value)));
        EXPECT_EQ(locked, value);
    }
}

TEST_F(ExposureBaseAndLocks, TheLockIsWithdrawnWithoutApertureUnderItsSiblingsAndAtStatusBit0) {
    ASSERT_TRUE(FamilyBench().Create());
    // Called with true to withdraw the lock and with false to give it back; the same checks then
    // serve for every condition.
    struct Case {
        const char* what;
        std::function<void(bool)> change;
    };
    auto& bench = *bench_;
    const Case cases[] = {
        {"no aperture", [&bench](bool on) { bench.Sibling(kOvCapId_Aperture).Push(on ? i32(kNoAperture) : 500); }},
        {"spot white balance", [&bench](bool on) { bench.Sibling(kOvCapId_SpotWBMode).Push(on ? 1 : 0); }},
        {"lens warning",
         [&bench](bool on) { bench.Sibling(kOvCapId_RetractableLensWarningStatus).Push(on ? 1 : 0); }},
        // The status word changes are told as a change of the program shift.
        {"status bit 0 among others",
         [this, &bench](bool on) {
             // The status word is changed before the push, because the push is what makes the lock
             // ask for it. When lifted it stays 0x20, not 0, so the camera still refuses the check
             // with 68 and bit 0 alone must decide.
             status_ = on ? 0x21 : 0x20;
             bench.Sibling(kOvCapId_FlexibleProgram).Push(on ? 1 : 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bench_->TakeEvents();
        c.change(true);
        EXPECT_EQ(0u, Operations(Cap(kLock)) & kSet);
        EXPECT_EQ((Events{{267, kLock}}), EventsOf(bench_->TakeEvents(), kLock));
        // Forgets earlier calls, so the zero count below shows that a refused set is stopped
        // before it reaches the camera.
        control_->calls.clear();
        EXPECT_EQ(kOvStep_Failed, SetBoolean(kLock, kOvTARNDataType_Boolean, 1));
        EXPECT_EQ(kOvErrorKind_NotPermitted, ErrorKind(Cap(kLock)));
        EXPECT_EQ(0, control_->CallsTo(CameraCommand::LockExposure));
        c.change(false);
        EXPECT_EQ(kSet, Operations(Cap(kLock)) & kSet);
        EXPECT_EQ((Events{{267, kLock}}), EventsOf(bench_->TakeEvents(), kLock));
    }
    // Other status bits alone leave it settable.
    status_ = 0x20;
    // A changed program shift makes the lock check the status again, and 0x20 without bit 0 must
    // not withdraw it.
    bench_->Sibling(kOvCapId_FlexibleProgram).Push(7);
    EXPECT_EQ(kSet, Operations(Cap(kLock)) & kSet);
}

}  // namespace
}  // namespace ov::proptest
