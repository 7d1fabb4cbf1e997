// Flash compensation and flash status on the scripted device control: the camera's sixths of a stop
// as stops, the step counts of the EV interval, clamping, rounding of writes, and the availability
// of the built-in flash's compensation.
#include <gtest/gtest.h>

#include "PropertyFixture.h"
#include "ScriptedCamera.h"
#include "contracts/CapabilityIds.h"
#include "framework/capability/CapabilityEvents.h"

namespace ov::proptest {
namespace {

using Events = std::vector<std::pair<u32, u32>>;

constexpr u32 kInternal = kOvCapId_InternalFlashComp;
constexpr u32 kExternal = kOvCapId_ExternalFlashComp;
constexpr u32 kStatus = kOvCapId_ExternalFlashStatus;

// Camera values are scripted through CameraHolds() and siblings are moved with Push(). A scripted
// value has no effect until something reads it: Create(), Get(), a sibling's push or a change
// report.
class FlashClasses : public ScriptedBenchTest {
protected:
    // The camera's compensations (sixths) and flash-unit status; manual exposure.
    PropertyBench& Bench(i32 internal = 0, i32 external = 0, i32 evInterval = 0) {
        g_siblingStartValues[kOvCapId_ExposureMode] = 3;
        g_siblingStartValues[kOvCapId_EVInterval] = evInterval;
        g_siblingStartValues[kOvCapId_ExternalFlashSort] = 2;
        g_siblingStartValues[kOvCapId_ExternalNewTypeFlashMode] = 1;
        // Scripted before Create(), which already reads the compensation: a test can check Value()
        // without calling Get() first.
        CameraHolds(internal, external);
        bench_ = std::make_unique<PropertyBench>(control_, 7);
        bench_->WithEvents().WithSiblings({kOvCapId_EVInterval, kOvCapId_LiveViewStatus, kOvCapId_LiveViewSelector,
                                           kOvCapId_SpotWBMode, kOvCapId_HDRMode, kOvCapId_LiveViewPhotoShootingMode,
                                           kOvCapId_ExposureMode, kOvCapId_ExternalFlashSort,
                                           kOvCapId_ExternalNewTypeFlashMode});
        for (u32 id : {kOvCapId_UserMode1, kOvCapId_UserMode2, kOvCapId_UserMode3, kInternal, kExternal, kStatus}) bench_->With(ClassIdOf(id), id);
        return *bench_;
    }
    void CameraHolds(i32 internal, i32 external, u8 settable = 1) {
        // Captured by value, because the control keeps the answer and runs it after this function
        // has returned.
        control_->Answer(GetSlotOf(kInternal), [internal, settable](DeviceValueRecord& r) {
            r.value.current = internal;
            r.value.flag = settable;
        });
        control_->Answer(GetSlotOf(kExternal), [external](DeviceValueRecord& r) { r.value.current = external; });
    }
    // Performs a real get, which also refreshes the held value and may raise events. It uses
    // EXPECT because a fatal assertion cannot be used in a function that returns a value.
    TARNRangeRecord Get(u32 id) {
        TARNRangeRecord r{};
        EXPECT_EQ(kOvStep_Done, Operate(Cap(id), kOvTARNCommand_CapGet, kOvTARNDataType_RangePtr, Ptr(&r)));
        return r;
    }
    // Returns the held value in stops without asking the camera, so call Get() first when the
    // scripted answer has changed.
    double Value(u32 id) { return QueryRef<IOvTransFloat>(Cap(id), kOvIID_TransFloat)->GetValue(); }
    bool Settable() { return (Operations(Cap(kInternal)) & kOvTARNCapOperation_Set) != 0; }

};

TEST_F(FlashClasses, AllAreBuiltByTheFactoryAndDescribeThemselves) {
    ASSERT_TRUE(Bench().Create()) << bench_->Object().error.GetCode();
    const CapInfoRow rows[] = {
        {kInternal, kOvTARNCapType_Range, 4, 6, "Internal Flash Comp"},
        {kExternal, kOvTARNCapType_Range, 4, 2, "External Flash Comp"},
        {kStatus, kOvTARNCapType_Unsigned, 5, 2, "Flash Status"},
    };
    for (const CapInfoRow& row : rows) ExpectCapInfo(Cap(row.id), row);
}

TEST_F(FlashClasses, FlashStatusByTheUnitsStatus) {
    // Indexed by the camera's status 0 to 5; the results repeat every three, so status 4 gives 1
    // just as status 1 does.
    const u32 expected[] = {2, 1, 0, 2, 1, 0};
    ASSERT_TRUE(Bench().Create());
    EXPECT_EQ(2, QueryRef<IOvTransInteger>(Cap(kStatus), kOvIID_TransInteger)->GetDefault());
    // Starts at 9, which is not in the table, so a get that writes nothing fails on the first
    // pass.
    u32 value = 9;
    NoticeCounter counter;
    QueryRef<IOvIDObserverSubject>(Cap(kStatus), kOvIID_IDObserverSubject)->Attach(&counter);
    for (i32 status = 0; status < 6; ++status) {
        SCOPED_TRACE(status);
        control_->Answer(GetSlotOf(kStatus), [status](DeviceValueRecord& r) { r.value.current = status; });
        ASSERT_EQ(kOvStep_Done, Operate(Cap(kStatus), kOvTARNCommand_CapGet, kOvTARNDataType_UnsignedPtr, Ptr(&value)));
        EXPECT_EQ(expected[status], value);
    }
    // The camera's change: read again, and the observers always hear of it.
    counter.ids.clear();
    // The camera still answers 5 from the loop, so the value stays 0 on both pushes; the observer
    // is told twice even so, and no event is queued.
    EXPECT_TRUE(Push(Cap(kStatus)));
    EXPECT_TRUE(Push(Cap(kStatus)));
    EXPECT_EQ(2u, counter.ids.size());
    EXPECT_TRUE(bench_->TakeEvents().empty());
    // 6 is the first status past the table: the push fails with a bad-value error and the value
    // reads 0, as it did for status 5.
    control_->Answer(GetSlotOf(kStatus), [](DeviceValueRecord& r) { r.value.current = 6; });
    EXPECT_FALSE(Push(Cap(kStatus)));
    EXPECT_EQ(kOvErrorKind_BadValue, ErrorKind(Cap(kStatus)));
    EXPECT_EQ(0, ValueOf(Cap(kStatus)));
    // The subject was given a pointer to a local, so it must be detached before the test returns.
    QueryRef<IOvIDObserverSubject>(Cap(kStatus), kOvIID_IDObserverSubject)->Detach(&counter);
    EXPECT_EQ(kOvStep_Failed, Operate(Cap(kStatus), kOvTARNCommand_CapSet, kOvTARNDataType_Unsigned, 1));
    EXPECT_EQ(kOvErrorKind_NotPermitted, ErrorKind(Cap(kStatus)));
}

TEST_F(FlashClasses, InternalCompensationStepsFollowTheEVInterval) {
    ASSERT_TRUE(Bench(-20).Create());
    // -20 sixths is about -3.33 stops, below the minimum of -3.0.
    EXPECT_DOUBLE_EQ(-3.0, Value(kInternal)) << "clamped";
    TARNRangeRecord r = Get(kInternal);
    // Interval 0 means thirds of a stop: four stops from -3.0 to +1.0 make 12 steps, and both ends
    // count, giving 13.
    EXPECT_EQ(13u, r.stepCount);
    EXPECT_DOUBLE_EQ(-3.0, r.minimum);
    EXPECT_DOUBLE_EQ(1.0, r.maximum);
    EXPECT_EQ(0u, r.stepIndex);

    struct Case {
        u32 index;
        i32 written;
    };
    // An index is turned into stops and then into sixths: index 7 is -3 + 7/3 = -2/3 stop, written
    // as -4.
    for (const Case& c : {Case{6, -6}, Case{7, -4}, Case{12, 6}}) {
        SCOPED_TRACE(c.index);
        ASSERT_EQ(kOvStep_Done, Operate(Cap(kInternal), kOvTARNCommand_CapSet, kOvTARNDataType_Unsigned, c.index));
        EXPECT_EQ(c.written, control_->calls.back().record.value.current);
    }

    bench_->Sibling(kOvCapId_EVInterval).Push(1);
    CameraHolds(-12, 0);
    r = Get(kInternal);
    // Interval 1 means half stops: 4 x 2 + 1 = 9 steps. -12 sixths is -2.0, one stop above the
    // minimum, hence index 2.
    EXPECT_EQ(9u, r.stepCount);
    EXPECT_EQ(2u, r.stepIndex) << "-2.0 in half stops";
    bench_->Sibling(kOvCapId_EVInterval).Push(5);
    EXPECT_EQ(9u, Get(kInternal).stepCount) << "an unknown interval keeps the units";
}

TEST_F(FlashClasses, InternalCompensationAvailability) {
    ASSERT_TRUE(Bench().Create());
    ASSERT_TRUE(Settable());
    // Drops the events raised so far; TakeEvents() empties the queue as it returns it.
    bench_->TakeEvents();
    struct Case {
        u32 sibling;
        i32 value;
        bool settable;
    };
    // The rows build on each other. Each sibling that blocks setting is put back to 0 before the
    // next one is tried, so a false result has one cause; LiveViewStatus stays at 3 for the rows
    // after it.
    const Case cases[] = {
        {kOvCapId_HDRMode, 1, false},          {kOvCapId_HDRMode, 0, true},
        {kOvCapId_LiveViewStatus, 3, true},    {kOvCapId_LiveViewSelector, 1, false},
        {kOvCapId_LiveViewSelector, 0, true},  {kOvCapId_SpotWBMode, 1, false},
        {kOvCapId_SpotWBMode, 0, true},        {kOvCapId_LiveViewPhotoShootingMode, 1, false},
        {kOvCapId_LiveViewPhotoShootingMode, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sibling);
        bench_->Sibling(c.sibling).Push(c.value);
        EXPECT_EQ(c.settable, Settable());
    }
    // Only the operations changed: 267; with a new camera value as well: 4.
    bench_->TakeEvents();
    bench_->Sibling(kOvCapId_HDRMode).Push(1);
    EXPECT_EQ((Events{{267, kInternal}}), bench_->TakeEvents());
    CameraHolds(3, 0);
    // The push makes the capability read the camera again, so the return of the set operation and
    // the new value 3 (0.5 stop) arrive as one event 4.
    bench_->Sibling(kOvCapId_HDRMode).Push(0);
    EXPECT_EQ((Events{{4, kInternal}}), bench_->TakeEvents());
    EXPECT_DOUBLE_EQ(0.5, Value(kInternal));
    CameraHolds(6, 0);
    bench_->Sibling(kOvCapId_LiveViewStatus).Push(0);
    // Here the value goes from 0.5 to 1.0 stop, and the event is 6 instead of 4.
    EXPECT_EQ((Events{{6, kInternal}}), bench_->TakeEvents());

    // The camera's settable flag, at the next get.
    CameraHolds(6, 0, 0);
    // The value is still 6, so the lost settable flag alone accounts for this event 4.
    Get(kInternal);
    EXPECT_FALSE(Settable());
    EXPECT_EQ((Events{{4, kInternal}}), bench_->TakeEvents());
    EXPECT_EQ(kOvStep_Failed, Operate(Cap(kInternal), kOvTARNCommand_CapSet, kOvTARNDataType_Unsigned, 1));
    EXPECT_EQ(kOvErrorKind_NotPermitted, ErrorKind(Cap(kInternal)));
    // The camera's change report: read again, then one event.
    CameraHolds(-6, 0, 1);
    // The flag comes back although the argument is 0, so the state is taken from the camera's
    // answer.
    EXPECT_TRUE(QueryRef<IOvTransFloat>(Cap(kInternal), kOvIID_TransFloat)->UpdateFromDevice(0));
    EXPECT_TRUE(Settable());
    EXPECT_EQ((Events{{4, kInternal}}), bench_->TakeEvents());
    // The same report again succeeds but changes nothing, so no event follows.
    EXPECT_TRUE(QueryRef<IOvTransFloat>(Cap(kInternal), kOvIID_TransFloat)->UpdateFromDevice(0));
    EXPECT_TRUE(bench_->TakeEvents().empty());
}

TEST_F(FlashClasses, ExternalCompensationIsReadOnlyInSixthStops) {
    ASSERT_TRUE(Bench(0, 9).Create());
    TARNRangeRecord r = Get(kExternal);
    // Sixths are used although the EV interval is 0, which gives thirds for the internal flash: 6
    // stops x 6 + 1 = 37 steps. 9 sixths is +1.5, and (1.5 + 3) x 6 = 27.
    EXPECT_EQ(37u, r.stepCount);
    EXPECT_DOUBLE_EQ(-3.0, r.minimum);
    EXPECT_DOUBLE_EQ(3.0, r.maximum);
    EXPECT_EQ(27u, r.stepIndex) << "+1.5";
    EXPECT_EQ(kOvStep_Failed, Operate(Cap(kExternal), kOvTARNCommand_CapSet, kOvTARNDataType_Unsigned, 3));
    EXPECT_EQ(kOvErrorKind_NotPermitted, ErrorKind(Cap(kExternal)));
    CameraHolds(0, 40);
    Get(kExternal);
    // 40 sixths is about 6.67 stops, cut to the maximum.
    EXPECT_DOUBLE_EQ(3.0, Value(kExternal)) << "clamped";

    // Flash sort 3: not shown, still readable.
    bench_->TakeEvents();
    bench_->Sibling(kOvCapId_ExternalFlashSort).Push(3);
    EXPECT_NE(0u, DescriptionOf(Cap(kExternal)).visibility & kOvCapVisibility_ReadOnlyNow);
    EXPECT_EQ((Events{{4, kExternal}}), bench_->TakeEvents());
    // Get() itself expects success, so this line is the check that reading still works.
    Get(kExternal);

    // The camera's pushed value is taken as it comes, once.
    NoticeCounter counter;
    QueryRef<IOvIDObserverSubject>(Cap(kExternal), kOvIID_IDObserverSubject)->Attach(&counter);
    const OvRef<IOvTransFloat> push = QueryRef<IOvTransFloat>(Cap(kExternal), kOvIID_TransFloat);
    // 24 sixths is 4.0 stops, above the 3.0 maximum and not clamped. The camera still answers 40,
    // which a read would clamp to 3.0, so the value must come from the argument. The repeated push
    // brings no second notice.
    EXPECT_TRUE(push->UpdateFromDevice(24));
    EXPECT_TRUE(push->UpdateFromDevice(24));
    EXPECT_DOUBLE_EQ(4.0, Value(kExternal));
    EXPECT_EQ(1u, counter.ids.size());
    EXPECT_TRUE(bench_->TakeEvents().empty());
    QueryRef<IOvIDObserverSubject>(Cap(kExternal), kOvIID_IDObserverSubject)->Detach(&counter);
}

}  // namespace
}  // namespace ov::proptest
