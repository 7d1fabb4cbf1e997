// The bracketing classes on the scripted device control: the camera lists with their fallbacks, the
// frames that large AE steps leave out, the enable flag that live view turns off while the camera's
// flag stays, the count that only bracketing makes, what each variation makes available, and a
// refused write that leaves the kept value as the camera has it.
#include <map>

#include "ScriptedClassTest.h"
#include "contracts/CapabilityIds.h"
#include "contracts/ErrorKinds.h"
#include "framework/capability/CapabilityEvents.h"

namespace ov::proptest {
namespace {

constexpr u32 kEnable = kOvCapId_EnableBracketing;
constexpr u32 kFrames = kOvCapId_BracketingType;
constexpr u32 kAEStep = kOvCapId_AEBracketingStep;
constexpr u32 kWBStep = kOvCapId_WBBracketingStep;
constexpr u32 kKLX = kOvCapId_KLXBracketingType;
constexpr u32 kCount = kOvCapId_BracketingCount;
constexpr u32 kFactor = kOvCapId_BracketingFactor;
constexpr u32 kVary = kOvCapId_BracketingVary;
constexpr u32 kCompression = kOvCapId_CompressionLevel;
constexpr u32 kSelector = kOvCapId_LiveViewSelector;
constexpr u32 kSet = kOvTARNCapOperation_Set;
constexpr u32 kUnavailable = kOvCapVisibility_ReadOnlyNow;

// The camera's side is kept in lists_ and cameraEnabled_. A test changes them, then pushes the
// capability to make it read again, and compares what the class holds with what the camera said.
class Bracketing : public ScriptedClassTest {
protected:
    void SetUp() override {
        ScriptedClassTest::SetUp();
        // The first number is the camera's current value, the braces hold the listed values and
        // the last number is the default. The frame count has two lists, one for AE and one for
        // white balance, and the variation decides which one is read.
        lists_[Position(WrapperPosition::GetAEBracketNum)] = {5, 1, {2, 3, 5, 6, 7, 9}, 3};
        lists_[Position(WrapperPosition::GetWBBracketNum)] = {3, 1, {2, 3}, 3};
        lists_[GetSlotOf(kAEStep)] = {4, 1, {2, 3, 4, 5, 7, 8}, 3};
        lists_[GetSlotOf(kWBStep)] = {1, 1, {1, 2, 3}, 1};
        lists_[GetSlotOf(kKLX)] = {2, 1, {2, 3, 4, 5, 0}, 2};
        for (const auto& [slot, list] : lists_) {
            // The slot is copied into the lambda and lists_ is searched at each read, so a later
            // change to lists_[slot] is what the next read returns. Nothing has to be scripted
            // again.
            control_->Answer(slot, [this, s = slot](DeviceValueRecord& r) { lists_[s].FillInto(r); });
        }
        control_->Answer(GetSlotOf(kEnable), [this](DeviceValueRecord& r) { r.value.current = cameraEnabled_; });
        // The camera always answers 3, whatever the variation or the enable flag. A count of 0 in
        // the tests is therefore the class's own doing.
        control_->Answer(GetSlotOf(kCount), [](DeviceValueRecord& r) {
            r.value.current = 3;
            r.value.defaultValue = 1;
        });
    }
    // Builds the whole family together because its members react to each other: the frames follow
    // the AE step, and the count follows the enable flag. Create() is left to the caller so that
    // start values can be set and failures reported.
    PropertyBench& FamilyBench() {
        return Bench({kEnable, kFrames, kAEStep, kWBStep, kKLX, kCount, kFactor},
                     {kVary, kCompression, kOvCapId_HDRMode, kSelector, kOvCapId_SpotWBMode,
                      kOvCapId_LiveViewPhotoShootingMode, kOvCapId_MovRecInCardStatus, kOvCapId_ExposureMode});
    }
    bool Settable(u32 id) { return (Operations(Cap(id)) & kSet) != 0; }
    // Effective is the flag after live view has had its say; Raw is the flag as the camera has it.
    // They differ while the live view selector is 1 and the camera's flag is on.
    bool Effective() { return QueryRef<IOvTransBooleanEx>(Cap(kEnable), kOvIID_TransBooleanEx)->GetValue(); }
    bool Raw() { return QueryRef<IOvTransBooleanEx>(Cap(kEnable), kOvIID_TransBooleanEx)->GetRawValue(); }
    // Goes through the get command, which asks the camera, whereas ValueOf shows the kept value
    // without a read. The 99 would show up if the get reported success but wrote nothing.
    u32 Count() {
        u32 value = 99;
        EXPECT_EQ(kOvStep_Done, Operate(Cap(kCount), kOvTARNCommand_CapGet, kOvTARNDataType_UnsignedPtr, Ptr(&value)));
        return value;
    }

    std::map<u16, ScriptedList> lists_;
    i32 cameraEnabled_ = 0;
};

TEST_F(Bracketing, TheFactoryBuildsEachWhichDescribesItself) {
    ASSERT_TRUE(FamilyBench().Create()) << bench_->Object().error.GetCode();
    // Variation 0 (AE and flash): the WB step and the KLX setting do not apply.
    const CapInfoRow rows[] = {
        {kEnable, kOvTARNCapType_Boolean, 4, 22, "Enable Bracketing"},
        {kFrames, kOvTARNCapType_Enum, 4, 14, "Bracketing Type"},
        {kAEStep, kOvTARNCapType_Enum, 4, 14, "Auto Exposure Bracketing Step"},
        {kWBStep, kOvTARNCapType_Enum, 4 | kUnavailable, 10, "White balance Bracketing Step"},
        {kKLX, kOvTARNCapType_Enum, 4 | kUnavailable, 10, "KLX Bracketing Type"},
        {kCount, kOvTARNCapType_Unsigned, 4, 2, "Bracketing Count"},
        {kFactor, kOvTARNCapType_Enum, 4, 14, "Bracketing Factor"},
    };
    // Operations drop from 14 to 10 for the two settings that do not apply: the Set bit, 4, is
    // missing, and the visibility gains kUnavailable at the same time.
    for (const CapInfoRow& row : rows) ExpectCapInfo(Cap(row.id), row);
    EXPECT_EQ((std::vector<std::string>{"ExposureTime + TTL control", "Exposure time + Aperture + TTL control",
                                        "Aperture + TTL control", "TTL control"}),
              Labels(Cap(kFactor)));
    EXPECT_EQ(1, ValueOf(Cap(kCount))) << "1 until the first get";
    EXPECT_TRUE(bench_->TakeEvents().empty());
}

TEST_F(Bracketing, ListsAreTheCamerasAndAnUnlistedValueFallsBack) {
    ASSERT_TRUE(FamilyBench().Create());
    EXPECT_EQ((std::vector<u32>{2, 3, 5, 6, 7, 9}), ListedValues(Cap(kFrames))) << "the AE bracket number";
    EXPECT_EQ(5, ValueOf(Cap(kFrames)));
    EXPECT_EQ(4, ValueOf(Cap(kAEStep)));
    EXPECT_EQ(1, ValueOf(Cap(kWBStep)));
    EXPECT_EQ(2, ValueOf(Cap(kKLX)));
    EXPECT_EQ(1, control_->CallsTo(GetSlotOf(kAEStep))) << "read once, at Initialize";

    struct Case {
        u32 id;
        u16 slot;
        ScriptedList camera;
        i32 value;  // what the class then holds
        u32 current;
        u32 defaultIndex;
    };
    // An unlisted current value falls back to a value fixed per class: frames 9 becomes 4 (index
    // 2), AE step 5 becomes 3 (index 1), and WB step 7 and KLX 8 become 0 (index 3 and 2).
    // Unlisted defaults fall back in the same way, so frames default 8 gives index 2. The WB
    // default 1 is listed and keeps its own index 0.
    const Case cases[] = {
        {kFrames, Position(WrapperPosition::GetAEBracketNum), {9, 1, {2, 3, 4, 5}, 8}, 4, 2, 2},
        {kAEStep, GetSlotOf(kAEStep), {5, 1, {2, 3, 4, 6}, 9}, 3, 1, 1},
        {kWBStep, GetSlotOf(kWBStep), {7, 1, {1, 2, 3, 0}, 1}, 0, 3, 0},
        {kKLX, GetSlotOf(kKLX), {8, 1, {2, 3, 0}, 8}, 0, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The script must change before the push, because the push is what makes the class read
        // the camera again.
        lists_[c.slot] = c.camera;
        bench_->TakeEvents();
        ASSERT_TRUE(Push(Cap(c.id)));
        EXPECT_EQ(c.value, ValueOf(Cap(c.id)));
        TARNEnumRecord e{};
        ASSERT_EQ(kOvStep_Done, Operate(Cap(c.id), kOvTARNCommand_CapGet, kOvTARNDataType_EnumPtr, Ptr(&e)));
        EXPECT_EQ(c.current, e.currentIndex);
        EXPECT_EQ(c.defaultIndex, e.defaultIndex);
        EXPECT_EQ((Events{{4, c.id}}), EventsOf(bench_->TakeEvents(), c.id)) << "a new list";
        // The same list with another listed value: event 6.
        lists_[c.slot].current = static_cast<i32>(lists_[c.slot].values[0]);
        // The first listed value differs from the fallback in each row, for example 2 against 4
        // for the frames, so the value changes while the list does not.
        ASSERT_TRUE(Push(Cap(c.id)));
        EXPECT_EQ((Events{{6, c.id}}), EventsOf(bench_->TakeEvents(), c.id));
        ASSERT_TRUE(Push(Cap(c.id)));
        EXPECT_TRUE(EventsOf(bench_->TakeEvents(), c.id).empty()) << "nothing changed";
    }
    control_->Fail(GetSlotOf(kAEStep), 8);
    // A failed read is reported through Push and the error. The class keeps the list from the row
    // above instead of clearing it.
    EXPECT_FALSE(Push(Cap(kAEStep)));
    EXPECT_EQ(8u, ErrorKind(Cap(kAEStep)));
    EXPECT_EQ((std::vector<u32>{2, 3, 4, 6}), ListedValues(Cap(kAEStep))) << "nothing changed";
}

TEST_F(Bracketing, WhiteBalanceBracketingUsesTheWhiteBalanceNumberAndCountsNothing) {
    cameraEnabled_ = 1;
    ASSERT_TRUE(FamilyBench().Create());
    EXPECT_EQ(3u, Count());
    // Variation 3 is white-balance bracketing. The notice alone sets the kept count to 0.
    bench_->Sibling(kVary).Push(3);
    EXPECT_EQ(0, ValueOf(Cap(kCount))) << "set at the notice";
    const int countReads = control_->CallsTo(GetSlotOf(kCount));
    // The camera still answers 3 to this get, but the class reports 0 because this variation makes
    // no extra frames of its own.
    EXPECT_EQ(0u, Count());
    EXPECT_EQ(countReads + 1, control_->CallsTo(GetSlotOf(kCount))) << "a get always asks the camera";

    // The frames now come from GetWBBracketNum, so the list shrinks from the six AE numbers to {2,
    // 3}.
    ASSERT_TRUE(Push(Cap(kFrames)));
    EXPECT_EQ((std::vector<u32>{2, 3}), ListedValues(Cap(kFrames)));
    ASSERT_TRUE(Settable(kFrames));
    // Index 0 of {2, 3} is the value 2. It must go to the white-balance slot, since the same index
    // in the AE list would also be 2 and the value alone would not show a wrong target.
    ASSERT_EQ(kOvStep_Done, SetIndex(Cap(kFrames), 0));
    EXPECT_EQ(std::vector<i32>{2}, Written(WrapperPosition::SetWBBracketNum));
    EXPECT_TRUE(Written(WrapperPosition::SetAEBracketNum).empty());
}

TEST_F(Bracketing, LargeAEStepsLeaveOutSixAndSevenFrames) {
    g_siblingStartValues[kVary] = 1;
    ASSERT_TRUE(FamilyBench().Create());
    lists_[GetSlotOf(kAEStep)].current = 7;
    ASSERT_TRUE(Push(Cap(kAEStep)));
    // With step 7 the AE numbers {2, 3, 5, 6, 7, 9} lose 6 and 7. Pushing the step is enough,
    // because the frames follow it and announce their new list with event 4.
    EXPECT_EQ((std::vector<u32>{2, 3, 5, 9}), ListedValues(Cap(kFrames)));
    EXPECT_EQ((Events{{4, kFrames}}), EventsOf(bench_->TakeEvents(), kFrames));

    // Step 5 is not large, so 6 and 7 return. Leaving them out must not lose them for good.
    lists_[GetSlotOf(kAEStep)].current = 5;
    ASSERT_TRUE(Push(Cap(kAEStep)));
    EXPECT_EQ((std::vector<u32>{2, 3, 5, 6, 7, 9}), ListedValues(Cap(kFrames)));
    EXPECT_EQ((Events{{4, kFrames}}), EventsOf(bench_->TakeEvents(), kFrames));

    // Step 8 is large too; white-balance bracketing (its own numbers) has no large steps.
    lists_[GetSlotOf(kAEStep)].current = 8;
    ASSERT_TRUE(Push(Cap(kAEStep)));
    EXPECT_EQ((std::vector<u32>{2, 3, 5, 9}), ListedValues(Cap(kFrames)));
    // The AE step is still 8 here. Because 6 and 7 survive in this list, the filter depends on the
    // variation as well as on the step.
    lists_[Position(WrapperPosition::GetWBBracketNum)] = {6, 1, {2, 6, 7}, 6};
    // The variation has to change before the frames are pushed, otherwise they would read the AE
    // numbers again.
    bench_->Sibling(kVary).Push(3);
    ASSERT_TRUE(Push(Cap(kFrames)));
    EXPECT_EQ((std::vector<u32>{2, 6, 7}), ListedValues(Cap(kFrames)));
}

TEST_F(Bracketing, EachVariationAndSiblingDecidesWhatMayBeSet) {
    struct Case {
        const char* what;
        std::vector<std::pair<u32, i32>> set;
        bool klx, ae, wb, frames, enable;
        bool enableHidden = false;  // the enable flag also unavailable
    };
    // Variation 0 opens the AE step and the frames, 4 opens KLX alone, and 3 opens the WB step and
    // the frames unless compression is 8. The blocking siblings are tried under variation 4, where
    // KLX would otherwise be settable, so its false is their effect. Movie live view withdraws
    // just the enable flag.
    const Case cases[] = {
        {"AE and flash", {}, false, true, false, true, true},
        {"KLX", {{kVary, 4}}, true, false, false, false, true},
        {"white balance", {{kVary, 3}, {kCompression, 4}}, false, false, true, true, true},
        {"white balance, RAW", {{kVary, 3}, {kCompression, 8}}, false, false, false, false, false, true},
        {"flash only in photo live view", {{kVary, 2}, {kOvCapId_LiveViewPhotoShootingMode, 1}}, false, false, false,
         false, false},
        {"spot white balance", {{kVary, 4}, {kOvCapId_SpotWBMode, 1}}, false, false, false, false, false},
        {"HDR", {{kVary, 4}, {kOvCapId_HDRMode, 1}}, false, false, false, false, false},
        {"recording", {{kVary, 4}, {kOvCapId_MovRecInCardStatus, 1}}, false, false, false, false, false},
        {"read-only mode", {{kVary, 4}, {kOvCapId_ExposureMode, 5}}, false, false, false, false, false},
        {"movie live view", {{kSelector, 1}}, false, true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row needs a new bench, since the siblings pushed for the row before are not put
        // back.
        ASSERT_TRUE(FamilyBench().Create());
        for (const auto& [id, value] : c.set) bench_->Sibling(id).Push(value);
        for (const auto& [id, settable] : {std::pair{kKLX, c.klx}, std::pair{kAEStep, c.ae}, std::pair{kWBStep, c.wb},
                                           std::pair{kFrames, c.frames}}) {
            EXPECT_EQ(settable, Settable(id)) << id;
            // For these four the unavailable bit and the missing Set go together. The enable flag
            // is different: it usually loses Set without the bit, and gets the bit in the RAW row
            // alone.
            EXPECT_EQ(settable ? 0u : kUnavailable, DescriptionOf(Cap(id)).visibility & kUnavailable) << id;
        }
        EXPECT_EQ(c.enable, Settable(kEnable));
        EXPECT_EQ(c.enableHidden ? kUnavailable : 0u, DescriptionOf(Cap(kEnable)).visibility & kUnavailable);
    }
    // The events of one change of variation: 4 from all but the AE step, which reports 267.
    ASSERT_TRUE(FamilyBench().Create());
    bench_->Sibling(kVary).Push(4);
    // Going from variation 0 to 4 opens KLX and closes the AE step and the frames. Events are
    // picked out per id, so the order between classes is not tested.
    const Events events = bench_->TakeEvents();
    EXPECT_EQ((Events{{4, kKLX}}), EventsOf(events, kKLX));
    EXPECT_EQ((Events{{267, kAEStep}}), EventsOf(events, kAEStep));
    EXPECT_EQ((Events{{4, kFrames}}), EventsOf(events, kFrames));
    EXPECT_TRUE(EventsOf(events, kWBStep).empty()) << "unavailable before and after";
}

TEST_F(Bracketing, LiveViewTurnsTheEnableFlagOffWhileTheCamerasFlagStays) {
    cameraEnabled_ = 1;
    ASSERT_TRUE(FamilyBench().Create());
    EXPECT_TRUE(Effective());
    EXPECT_EQ(1, ValueOf(Cap(kCount))) << "until a get or a notice";

    bench_->Sibling(kSelector).Push(1);
    EXPECT_FALSE(Effective());
    EXPECT_TRUE(Raw());
    EXPECT_FALSE(Settable(kEnable));
    EXPECT_EQ((Events{{4, kEnable}}), EventsOf(bench_->TakeEvents(), kEnable)) << "the value changed with the operations";
    // The set command is stopped by the missing Set operation, before any value is looked at.
    EXPECT_EQ(kOvStep_Failed, Operate(Cap(kEnable), kOvTARNCommand_CapSet, kOvTARNDataType_Boolean, 0));
    EXPECT_EQ(kOvErrorKind_NotPermitted, ErrorKind(Cap(kEnable)));
    // SetValue is accepted even though the set command is not. The camera's flag was already on
    // and live view still holds the effective value at off, so neither round changes anything or
    // fires an event. The second round shows that repeating it is harmless.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(QueryRef<IOvTransBooleanEx>(Cap(kEnable), kOvIID_TransBooleanEx)->SetValue(true));
        EXPECT_FALSE(Effective());
    }
    EXPECT_TRUE(bench_->TakeEvents().empty());

    // The effective value returns to on without a write, because the camera's flag was kept all
    // along.
    bench_->Sibling(kSelector).Push(0);
    EXPECT_TRUE(Effective());
    EXPECT_EQ((Events{{4, kEnable}}), EventsOf(bench_->TakeEvents(), kEnable));

    // The camera turns bracketing off: the count hears of it and reads 0 without asking.
    Watch(kEnable);
    cameraEnabled_ = 0;
    // Taken before the change so that the unchanged number of reads below proves the 0 came from
    // the notice and not from the camera.
    const int countReads = control_->CallsTo(GetSlotOf(kCount));
    ASSERT_TRUE(QueryRef<IOvTransBooleanEx>(Cap(kEnable), kOvIID_TransBooleanEx)->SetValue(false));
    EXPECT_EQ(std::vector<u32>{kEnable}, notices_.ids);
    EXPECT_EQ(0, ValueOf(Cap(kCount)));
    EXPECT_EQ(countReads, control_->CallsTo(GetSlotOf(kCount)));
    EXPECT_EQ((Events{{6, kEnable}}), EventsOf(bench_->TakeEvents(), kEnable));

    // A write: the camera's flag follows the value only when the camera takes it.
    ASSERT_EQ(kOvStep_Done, Operate(Cap(kEnable), kOvTARNCommand_CapSet, kOvTARNDataType_Boolean, 1));
    EXPECT_EQ(std::vector<i32>{1}, Written(SetSlotOf(kEnable)));
    // The script still has cameraEnabled_ at 0, so this true comes from the accepted write and not
    // from a new read.
    EXPECT_TRUE(Raw());
    EXPECT_EQ(3, ValueOf(Cap(kCount))) << "read again now that bracketing is on";
    control_->Fail(SetSlotOf(kEnable), 8);
    EXPECT_EQ(kOvStep_Failed, Operate(Cap(kEnable), kOvTARNCommand_CapSet, kOvTARNDataType_Boolean, 0));
    // The write of 0 was refused, so both the effective value and the camera's flag stay on.
    EXPECT_TRUE(Effective());
    EXPECT_TRUE(Raw());
}

TEST_F(Bracketing, ARefusedListWriteLeavesTheKeptValueAsTheCameraHasIt) {
    ASSERT_TRUE(FamilyBench().Create());
    ASSERT_EQ(4, ValueOf(Cap(kAEStep)));
    control_->Fail(SetSlotOf(kAEStep), 8);
    // Index 4 of {2, 3, 4, 5, 7, 8} is 7, a large step. The value is sent and refused, and the
    // class goes back to 4. If 7 were kept, the frames would wrongly drop 6 and 7.
    EXPECT_EQ(kOvStep_Failed, SetIndex(Cap(kAEStep), 4));
    EXPECT_EQ(std::vector<i32>{7}, Written(SetSlotOf(kAEStep)));
    EXPECT_EQ(4, ValueOf(Cap(kAEStep))) << "siblings read what the camera holds";
    EXPECT_EQ((std::vector<u32>{2, 3, 5, 6, 7, 9}), ListedValues(Cap(kFrames))) << "no large step seen";

    control_->Fail(SetSlotOf(kAEStep), 112);  // the camera already holds it
    // Kind 112 counts as done, so this time the class takes over 7 although the call did not
    // succeed.
    EXPECT_EQ(kOvStep_Done, SetIndex(Cap(kAEStep), 4));
    EXPECT_EQ(7, ValueOf(Cap(kAEStep)));

    // Fail stays in force until it is lifted, so this must come before the write that is meant to
    // get through.
    control_->Succeed(SetSlotOf(kAEStep));
    bench_->TakeEvents();
    // Index 5 is the value 8, which is large, so the frames lose 6 and 7 without a push of their
    // own.
    ASSERT_EQ(kOvStep_Done, SetIndex(Cap(kAEStep), 5));
    EXPECT_EQ(8, ValueOf(Cap(kAEStep)));
    EXPECT_EQ((std::vector<u32>{2, 3, 5, 9}), ListedValues(Cap(kFrames))) << "the frames heard of the new step";
}

}  // namespace
}  // namespace ov::proptest
