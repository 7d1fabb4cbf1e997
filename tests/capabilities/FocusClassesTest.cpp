// The focus classes on the scripted device control: the AF-area priorities' labels and refreshes,
// the focus-area mode's table, default and camera permission, the focal length and its notices,
// and the plain focus mode and focus lock.
#include <gtest/gtest.h>

#include "SettingClassesBench.h"

namespace ov::proptest {
namespace {

constexpr u32 kAFs = kOvCapId_AFsPriority;
constexpr u32 kAFc = kOvCapId_AFcPriority;
constexpr u32 kArea = kOvCapId_FocusAreaMode;
constexpr u32 kFocal = kOvCapId_FocalLength;
// Lens status answers for the focal-length test: with the first the length is read from the
// camera, with the second it becomes 0.
constexpr i32 kLensReady = 0x10000;
constexpr i32 kNoLensData = 0x30000;

// A ScriptedList holds the current value, the settable flag and the listed values, in that order.
// Labels and indexes follow the order of the camera's list, so a current value of 2 in {0, 1, 2,
// 3} is index 2.
TEST_F(SettingClasses, AFAreaPrioritiesLabelWhatTheCameraListsAndReadOnlyWhenItReportsAChange) {
    Camera(kAFc, ScriptedList{2, 1, {0, 1, 2, 3}});
    Camera(kAFs, ScriptedList{5, 1, {0, 1}});
    Create({kAFs, kAFc});
    EXPECT_EQ((Texts{"AF-C Shutter", "AF-C Focus", "AF-C Shutter/Focus", "AF-C Focus/Shutter"}), Labels(Cap(kAFc)));
    EXPECT_EQ(2u, CurrentIndex(Cap(kAFc)));
    EXPECT_EQ((Texts{"AF-S Focus", "AF-S Shutter"}), Labels(Cap(kAFs)));
    EXPECT_EQ(0u, CurrentIndex(Cap(kAFs))) << "an unlisted value falls back to 0";
    EXPECT_EQ(0, ValueOf(Cap(kAFs)));

    // Gets answer the last refresh; the camera is asked again only on its change report.
    const int reads = control_->CallsTo(GetSlotOf(kAFc));
    // The script changes without a report, so label and index must still come from the last
    // refresh and the number of reads must not grow.
    CameraList(kAFc).current = 3;
    Labels(Cap(kAFc));
    EXPECT_EQ(reads, control_->CallsTo(GetSlotOf(kAFc)));
    EXPECT_EQ(2u, CurrentIndex(Cap(kAFc)));

    QueryRef<IOvIDObserverSubject>(Cap(kAFc), kOvIID_IDObserverSubject)->Attach(&counter_);
    bench_->TakeEvents();
    // Push plays the camera's change report. The refresh finds 3 at index 3, tells the attached
    // observer once and queues event 6 for the changed value.
    ASSERT_TRUE(Push(Cap(kAFc)));
    EXPECT_EQ(3u, CurrentIndex(Cap(kAFc)));
    EXPECT_EQ((std::vector<u32>{kAFc}), counter_.ids);
    EXPECT_EQ((Events{{6, kAFc}}), bench_->TakeEvents());
    // Only the list: 4, and nobody is told.
    CameraList(kAFc).values = {0, 1, 3};
    // The value 3 is still listed, now in third place. As the value did not change, the observer's
    // list keeps its single entry.
    ASSERT_TRUE(Push(Cap(kAFc)));
    EXPECT_EQ((std::vector<u32>{kAFc}), counter_.ids);
    EXPECT_EQ((Events{{4, kAFc}}), bench_->TakeEvents());
    QueryRef<IOvIDObserverSubject>(Cap(kAFc), kOvIID_IDObserverSubject)->Detach(&counter_);

    // A set writes the listed value; a card recording withdraws Set.
    ASSERT_EQ(kOvStep_Done, SetIndex(kAFc, 1));
    ASSERT_EQ(1u, Written(kAFc).size());
    // Index 1 is looked up in the refreshed list {0, 1, 3}, and the value found there, 1, is what
    // gets written.
    EXPECT_EQ(1, Written(kAFc)[0].value.current);
    Sibling(kOvCapId_MovRecInCardStatus, 1);
    EXPECT_EQ(0u, Operations(Cap(kAFc)) & kSetOperation);
    // One sibling change reaches both capabilities. The queue holds nothing else, so the
    // successful set before it raised no event of its own.
    EXPECT_EQ((Events{{267, kAFs}, {267, kAFc}}), bench_->TakeEvents());
}

// The default is the place of mode 8, "Auto(people)", in the camera's list: index 2 in {1, 2, 8},
// and 0 where 8 is missing. The current value 9 is not listed in the second row and falls back to
// 0, but is index 1 in {7, 9}.
TEST_F(SettingClasses, TheFocusAreaModeLabelsItsTableAndPrefersAutoPeopleAsDefault) {
    struct Case {
        std::vector<i32> listed;
        i32 current;
        Texts labels;
        u32 currentIndex;
        u32 defaultIndex;
    };
    const Case cases[] = {
        {{1, 2, 8}, 2, {"Single", "Auto", "Auto(people)"}, 1, 2},
        {{0, 3, 4, 5, 6}, 9, {"Dynamic", "Pinpoint", "Wide(S)", "Wide(L)", "Wide(L-people)"}, 0, 0},
        {{7, 9}, 9, {"Wide(L-animals)", "Auto(animals)"}, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.labels.front());
        // The list has to be scripted before Create, whose first read supplies the labels checked
        // here without any push.
        Camera(kArea, ScriptedList{c.current, 1, c.listed});
        Create({kArea});
        EXPECT_EQ(c.labels, Labels(Cap(kArea)));
        EXPECT_EQ(c.currentIndex, CurrentIndex(Cap(kArea)));
        EXPECT_EQ(c.defaultIndex, DefaultIndexOf(Cap(kArea)));
    }
}

TEST_F(SettingClasses, TheFocusAreaModeIsSettableOnlyWhileTheCameraAllowsIt) {
    Camera(kArea, ScriptedList{1, 0, {1, 2, 8}});
    Create({kArea});
    EXPECT_EQ(0u, Operations(Cap(kArea)) & kSetOperation) << "the camera's flag";
    // A sibling report makes the permission be worked out again. Spot white balance being off must
    // not grant what the camera's own flag denies.
    Sibling(kOvCapId_SpotWBMode, 0);
    EXPECT_EQ(0u, Operations(Cap(kArea)) & kSetOperation) << "whatever the siblings say";
    bench_->TakeEvents();

    // The camera now allows it: only the operations changed.
    CameraList(kArea).settable = 1;
    ASSERT_TRUE(Push(Cap(kArea)));
    EXPECT_NE(0u, Operations(Cap(kArea)) & kSetOperation);
    // 267 reports changed operations; value and list are the same as before, so neither 6 nor 4
    // appears with it.
    EXPECT_EQ((Events{{267, kArea}}), bench_->TakeEvents());
    // A new value alone: 6; a new list: 4.
    CameraList(kArea).current = 8;
    ASSERT_TRUE(Push(Cap(kArea)));
    EXPECT_EQ((Events{{6, kArea}}), bench_->TakeEvents());
    CameraList(kArea).values = {1, 8};
    ASSERT_TRUE(Push(Cap(kArea)));
    EXPECT_EQ((Events{{4, kArea}}), bench_->TakeEvents());

    ASSERT_EQ(kOvStep_Done, SetIndex(kArea, 0));
    ASSERT_EQ(1u, Written(kArea).size());
    EXPECT_EQ(1, Written(kArea)[0].value.current);
    // The camera's flag is still 1 here, so Set needs both the flag and a sibling state that
    // permits it.
    Sibling(kOvCapId_MovRecInCardStatus, 1);
    EXPECT_EQ(0u, Operations(Cap(kArea)) & kSetOperation);
    EXPECT_EQ((Events{{267, kArea}}), bench_->TakeEvents());

    // A mode outside the table stops the refresh; what came before it stays, nothing is read past.
    CameraList(kArea).values = {2, 12, 8};
    EXPECT_FALSE(Push(Cap(kArea)));
    // 2 gives "Auto", then 12 has no label and ends the refresh. 8 would have one but is never
    // reached, and the failed refresh raises no event.
    EXPECT_EQ((Texts{"Auto"}), Labels(Cap(kArea)));
    EXPECT_TRUE(bench_->TakeEvents().empty());
}

TEST_F(SettingClasses, TheFocalLengthReadsTheLensAndTellsOnlyOfChanges) {
    i32 lensStatus = kLensReady;
    i32 hundredths = 1850;
    // The answers capture the locals by reference, so assigning lensStatus or hundredths later
    // changes what the camera reports next.
    control_->Answer(Position(WrapperPosition::GetLensStatus), [&](DeviceValueRecord& r) { r.value.current = lensStatus; });
    control_->Answer(Position(WrapperPosition::GetFocalLength), [&](DeviceValueRecord& r) { r.value.current = hundredths; });
    Create({kFocal});
    EXPECT_EQ(0, control_->CallsTo(Position(WrapperPosition::GetFocalLength))) << "Initialize reads nothing";
    auto* focal = QueryRef<IOvTransFloat>(Cap(kFocal), kOvIID_TransFloat).get();
    double value = 0;
    ASSERT_EQ(kOvStep_Done, Operate(Cap(kFocal), kOvTARNCommand_CapGet, kOvTARNDataType_FloatPtr, Ptr(&value)));
    // The camera gives hundredths of a millimetre: 1850 is 18.5.
    EXPECT_DOUBLE_EQ(18.5, value);
    QueryRef<IOvIDObserverSubject>(Cap(kFocal), kOvIID_IDObserverSubject)->Attach(&counter_);
    // Starts the count after attaching, so the lists below hold only notices from the changes that
    // follow.
    counter_.ids.clear();
    bench_->TakeEvents();

    // An aperture change that leaves the focal length: nothing; a new lens with another: told, 6.
    Sibling(kOvCapId_Aperture, 1);
    EXPECT_TRUE(counter_.ids.empty());
    EXPECT_TRUE(bench_->TakeEvents().empty());
    lensStatus = kNoLensData;
    Sibling(kOvCapId_LensInfo, 1);
    // Without lens data the length drops from 18.5 to 0, whatever hundredths holds. That is a
    // change, so the observer and the event queue are both told once.
    EXPECT_DOUBLE_EQ(0.0, focal->GetValue());
    EXPECT_EQ((std::vector<u32>{kFocal}), counter_.ids);
    EXPECT_EQ((Events{{6, kFocal}}), bench_->TakeEvents());

    // The camera's report: told only when the whole millimetres change, never an event.
    lensStatus = kLensReady;
    hundredths = 1899;
    counter_.ids.clear();
    ASSERT_TRUE(focal->UpdateFromDevice(0));
    EXPECT_DOUBLE_EQ(18.99, focal->GetValue());
    // From 0 to 18.99 the whole millimetres go from 0 to 18, which gives one notice. The next
    // report, 18.1, replaces the value but is still 18 whole millimetres, so the count stays at 1.
    EXPECT_EQ(1u, counter_.ids.size());
    hundredths = 1810;
    ASSERT_TRUE(focal->UpdateFromDevice(0));
    EXPECT_DOUBLE_EQ(18.1, focal->GetValue());
    EXPECT_EQ(1u, counter_.ids.size()) << "still 18 mm";
    EXPECT_TRUE(bench_->TakeEvents().empty());
    control_->Fail(Position(WrapperPosition::GetFocalLength), 21);
    // A failed read makes the update fail, and the camera's kind 21 can be read from the
    // capability.
    EXPECT_FALSE(focal->UpdateFromDevice(0));
    EXPECT_EQ(21u, ErrorKind(Cap(kFocal)));
    QueryRef<IOvIDObserverSubject>(Cap(kFocal), kOvIID_IDObserverSubject)->Detach(&counter_);
}

TEST_F(SettingClasses, FocusModeAndFocusLockAreReadFromTheCamera) {
    i32 mode = 4;
    i32 lock = 2;
    control_->Answer(GetSlotOf(kOvCapId_FocusMode), [&](DeviceValueRecord& r) { r.value.current = mode; });
    control_->Answer(GetSlotOf(kOvCapId_LockFocus), [&](DeviceValueRecord& r) { r.value.current = lock; });
    Create({kOvCapId_FocusMode, kOvCapId_LockFocus});
    EXPECT_EQ(1, control_->CallsTo(GetSlotOf(kOvCapId_FocusMode))) << "the focus mode reads at Initialize";
    EXPECT_EQ(0, control_->CallsTo(GetSlotOf(kOvCapId_LockFocus))) << "the lock does not";
    u32 value = 0;
    ASSERT_EQ(kOvStep_Done,
              Operate(Cap(kOvCapId_FocusMode), kOvTARNCommand_CapGet, kOvTARNDataType_UnsignedPtr, Ptr(&value)));
    EXPECT_EQ(4u, value);
    // The focus mode can be read but not set; the refusal is by permission, not by data type.
    EXPECT_EQ(kOvStep_Failed, Operate(Cap(kOvCapId_FocusMode), kOvTARNCommand_CapSet, kOvTARNDataType_Unsigned, 1));
    EXPECT_EQ(kOvErrorKind_NotPermitted, ErrorKind(Cap(kOvCapId_FocusMode)));

    auto* focusLock = QueryRef<IOvTransBoolean>(Cap(kOvCapId_LockFocus), kOvIID_TransBoolean).get();
    // Starts at 9, a value that is neither answer, so a get that left the byte alone would be
    // noticed.
    u8 locked = 9;
    ASSERT_EQ(kOvStep_Done,
              Operate(Cap(kOvCapId_LockFocus), kOvTARNCommand_CapGet, kOvTARNDataType_BooleanPtr, Ptr(&locked)));
    EXPECT_EQ(0, locked) << "true only for 1";
    // The next get sees this without a push, since the lock is read from the camera when asked
    // for.
    lock = 1;
    ASSERT_EQ(kOvStep_Done,
              Operate(Cap(kOvCapId_LockFocus), kOvTARNCommand_CapGet, kOvTARNDataType_BooleanPtr, Ptr(&locked)));
    EXPECT_EQ(1, locked);
    ASSERT_TRUE(focusLock->SetValue(true));
    EXPECT_TRUE(focusLock->GetValue());
}

}  // namespace
}  // namespace ov::proptest
