// The wireless flash settings on the scripted device control: the camera's own lists (an empty one,
// an unlisted value, change reports), the fixed lists and the optical channel's "no channel", the
// availability table by sibling, the events of change reports, and the refused automatic-ISO limits.
#include <gtest/gtest.h>

#include <algorithm>

#include "ScriptedClassTest.h"
#include "contracts/CapabilityIds.h"
#include "contracts/ErrorKinds.h"
#include "framework/capability/CapabilityEvents.h"

namespace ov::proptest {
namespace {

// The first block of ids names the thirteen classes under test. They are real objects on the
// bench, except that kWireless can be a fake sibling instead when a test needs to move it.
constexpr u32 kIsoLimit = kOvCapId_FlashISOAutoHighLimit;
constexpr u32 kWireless = kOvCapId_QKWirelessMode;
constexpr u32 kMultiple = kOvCapId_QKWirelessMultipleFlashMode;
constexpr u32 kGroups = kOvCapId_QKUsableGroup;
constexpr u32 kEntry = kOvCapId_WirelessZNXEntryMode;
constexpr u32 kPin = kOvCapId_QKPINCode;
constexpr u32 kRadio = kOvCapId_RadioMultipleFlashChannel;
constexpr u32 kOptical = kOvCapId_OpticalMultipleFlashChannel;
constexpr u32 kRange = kOvCapId_FlashRangeDisplay;
constexpr u32 kNoTest = kOvCapId_AllTestFiringDisable;
constexpr u32 kLock = kOvCapId_QKSettingMemberLock;
constexpr u32 kReady = kOvCapId_QKIntegrationFlashReady;
constexpr u32 kComp = kOvCapId_ExposureCompFlashUsed;

// Siblings that the classes follow. The bench makes these as fakes, so a test changes one with
// bench_->Sibling(id).Push(value) and no device answer is involved.
constexpr u32 kSpot = kOvCapId_SpotWBMode;
constexpr u32 kRecording = kOvCapId_MovRecInCardStatus;
constexpr u32 kLiveView = kOvCapId_LiveViewStatus;
constexpr u32 kSelector = kOvCapId_LiveViewSelector;
constexpr u32 kFlashStatus = kOvCapId_ExternalFlashStatus;
constexpr u32 kIsoControl = kOvCapId_IsoControl;
constexpr u32 kMode = kOvCapId_ExposureMode;

// Expected events are pairs with the event first and the property id second. The numbers in these
// names are the ones the failure messages use.
constexpr u32 k4 = kOvCapEvent_DescriptionChanged;
constexpr u32 k6 = kOvCapEvent_ValueChanged;
constexpr u32 k267 = kOvCapEvent_AvailabilityChanged;

// Fixture that scripts the camera through lists_, values_ and settable_. The device answers read
// these members at call time, so a test changes one of them and then pushes a report to make the
// class read it.
class WirelessFlashSettings : public ScriptedClassTest {
protected:
    void SetUp() override {
        ScriptedClassTest::SetUp();
        // These slots answer with a whole list record from lists_. The lambda looks the entry up
        // on each read, so assigning lists_[id] later is enough and nothing has to be registered
        // again.
        for (u32 id : {kWireless, kMultiple, kReady, kOptical, kLock, kEntry, kRange}) {
            control_->Answer(GetSlotOf(id), [this, id](DeviceValueRecord& r) { lists_[id].FillInto(r); });
        }
        // These slots answer a plain number. They share settable_ as the camera's flag and give 3
        // as default, a value unlike any start in values_, so a test can tell a default from a
        // current value.
        for (u32 id : {kPin, kIsoLimit, kComp, kGroups, kRadio, kNoTest}) {
            control_->Answer(GetSlotOf(id), [this, id](DeviceValueRecord& r) {
                r.value.current = values_[id];
                r.value.defaultValue = 3;
                r.value.flag = static_cast<u8>(settable_);
            });
        }
    }

    // Every class of the family beside its siblings, all allowing Set: manual exposure, automatic ISO
    // on. With a fake wireless mode the tests move it as they like.
    PropertyBench& AllBench(bool fakeWirelessMode = false) {
        // The start values are global and rewritten here on each call, so a test cannot preset
        // these three. Other siblings, such as kLiveView or the EV interval, keep what the test
        // stored before the call.
        g_siblingStartValues[kMode] = 3;
        g_siblingStartValues[kIsoControl] = 1;
        g_siblingStartValues[kWireless] = 2;
        std::vector<u32> classes{kIsoLimit, kMultiple, kGroups, kEntry, kPin, kRadio, kOptical,
                                 kRange,    kNoTest,   kLock,   kReady, kComp};
        // The wireless mode is either the real class, which reads lists_, or a fake that Push can
        // move. Both start at 2, so the classes that depend on it begin in the same state either
        // way.
        if (!fakeWirelessMode) classes.push_back(kWireless);
        bench_ = std::make_unique<PropertyBench>(control_, 7);
        bench_->WithEvents()
            .WithSiblings({kSpot, kRecording, kLiveView, kSelector, kFlashStatus, kOvCapId_EVInterval, kMode})
            .WithBooleanSibling(kIsoControl);
        if (fakeWirelessMode) bench_->WithSiblings({kWireless});
        for (u32 id : {kOvCapId_UserMode1, kOvCapId_UserMode2, kOvCapId_UserMode3}) bench_->With(ClassIdOf(id), id);
        for (u32 id : classes) bench_->With(ClassIdOf(id), id);
        return *bench_;
    }
    bool Settable(u32 id) { return (Operations(Cap(id)) & kOvTARNCapOperation_Set) != 0; }
    // Tests check this beside Settable because the two come from different answers: Set is a bit
    // of the operations, unavailability a bit of the description's visibility.
    bool Unavailable(u32 id) { return (DescriptionOf(Cap(id)).visibility & kOvCapVisibility_ReadOnlyNow) != 0; }

    // An entry is the current value, the camera's settable flag and the listed values. For
    // kOptical, kLock, kEntry and kRange the list stays empty because the class brings its own:
    // kOptical still shows 1 to 4. For kWireless and kMultiple an empty list really means that the
    // camera offers nothing.
    std::map<u32, ScriptedList> lists_{
        {kWireless, {2, 1, {0, 1, 2}}}, {kMultiple, {1, 1, {0, 1}}}, {kReady, {0, 1, {0, 1}}},
        {kOptical, {3, 1, {}}},         {kLock, {1, 1, {}}},         {kEntry, {0, 1, {}}},
        {kRange, {1, 1, {}}},
    };
    // The limit's 45 is also what its default and its value after a refused Set are compared with,
    // so changing it here means changing those expectations too.
    std::map<u32, i32> values_{{kPin, 1234}, {kIsoLimit, 45}, {kComp, 0}, {kGroups, 7}, {kRadio, 5}, {kNoTest, 0}};
    i32 settable_ = 1;
};

// Builds the whole family in its allowing state, so a row that differs points at the class itself
// and not at a sibling that withdrew something.
TEST_F(WirelessFlashSettings, TheFactoryBuildsEachWhichDescribesItself) {
    ASSERT_TRUE(AllBench().Create()) << bench_->Object().error.GetCode();
    const CapInfoRow rows[] = {
        {kIsoLimit, kOvTARNCapType_Unsigned, 4, 0x16, "Flash ISO Auto High Limit"},
        {kWireless, kOvTARNCapType_Enum, 4, 0x0E, "QK Wireless Mode"},
        {kMultiple, kOvTARNCapType_Enum, 4, 0x0E, "QK Wireless Multiple FlashMode"},
        {kGroups, kOvTARNCapType_Unsigned, 4, 0x12, "QK Usable Group"},
        {kEntry, kOvTARNCapType_Enum, 4, 0x0E, "Wireless ZNX Entry Mode"},
        {kPin, kOvTARNCapType_Unsigned, 4, 0x16, "QK PIN Code"},
        {kRadio, kOvTARNCapType_Unsigned, 4, 0x12, "Radio Multiple Flash Channel"},
        {kOptical, kOvTARNCapType_Enum, 4, 0x0E, "Optical Multiple Flash Channel"},
        {kRange, kOvTARNCapType_Enum, 4, 0x0A, "Flash Range Display"},
        {kNoTest, kOvTARNCapType_Unsigned, 4, 0x12, "All TestFiring Disable"},
        {kLock, kOvTARNCapType_Enum, 4, 0x0E, "QK Setting Member Lock"},
        {kReady, kOvTARNCapType_Enum, 4, 0x0A, "QK Integration Flash Ready"},
        {kComp, kOvTARNCapType_Unsigned, 4, 0x16, "ExposureCompFlashUsed"},
    };
    for (const CapInfoRow& row : rows) ExpectCapInfo(Cap(row.id), row);

    // Fixed lists and the camera's lists as the host reads them, with the raw value the getter answers.
    EXPECT_EQ((std::vector<u32>{1, 2, 3, 4}), ListedValues(Cap(kOptical)));
    EXPECT_EQ((std::vector<u32>{0, 1}), ListedValues(Cap(kLock)));
    EXPECT_EQ((std::vector<u32>{0, 1, 2}), ListedValues(Cap(kWireless)));
    EXPECT_EQ(3, ValueOf(Cap(kOptical)));
    EXPECT_EQ(2, ValueOf(Cap(kWireless)));
    // The compensation takes the camera's default with its value; the limit starts at 45.
    u32 value = 0;
    // The order matters: before the first get the default is still 0. The get brings in the
    // camera's record with its default of 3, and the second CapGetDefault then answers 3.
    ASSERT_EQ(kOvStep_Done, Operate(Cap(kComp), kOvTARNCommand_CapGetDefault, kOvTARNDataType_UnsignedPtr, Ptr(&value)));
    EXPECT_EQ(0u, value);
    ASSERT_EQ(kOvStep_Done, Operate(Cap(kComp), kOvTARNCommand_CapGet, kOvTARNDataType_UnsignedPtr, Ptr(&value)));
    ASSERT_EQ(kOvStep_Done, Operate(Cap(kComp), kOvTARNCommand_CapGetDefault, kOvTARNDataType_UnsignedPtr, Ptr(&value)));
    EXPECT_EQ(3u, value);
    // The same scripted record carries 3 as default for the limit, yet 45 is expected: the limit's
    // default matches the scripted current value and not the camera's default field.
    ASSERT_EQ(kOvStep_Done,
              Operate(Cap(kIsoLimit), kOvTARNCommand_CapGetDefault, kOvTARNDataType_UnsignedPtr, Ptr(&value)));
    EXPECT_EQ(45u, value);
}

TEST_F(WirelessFlashSettings, AnEmptyCameraListShowsZeroAloneAndIsUnavailableUntilTheCameraListsAgain) {
    for (u32 id : {kWireless, kMultiple}) {
        SCOPED_TRACE(id);
        // Both lists are put back on each round, because the round for kWireless leaves its entry
        // changed and kMultiple needs a wireless mode other than 0 to be settable.
        lists_[kWireless] = {2, 1, {0, 1, 2}};
        lists_[kMultiple] = {1, 1, {0, 1}};
        // The camera still names 5 as current, but with nothing listed the class must not show it:
        // the list becomes the single value 0 and the value reads 0.
        lists_[id] = {5, 1, {}};
        ASSERT_TRUE(AllBench().Create());
        EXPECT_EQ((std::vector<u32>{0}), ListedValues(Cap(id)));
        EXPECT_EQ(0, ValueOf(Cap(id)));
        EXPECT_FALSE(Settable(id));
        EXPECT_TRUE(Unavailable(id));

        // Drops what was raised so far, so the events compared below come from the new list alone.
        bench_->TakeEvents();
        lists_[id] = {1, 1, {0, 1, 2}};
        ASSERT_TRUE(Push(Cap(id)));
        EXPECT_EQ((std::vector<u32>{0, 1, 2}), ListedValues(Cap(id)));
        EXPECT_EQ(1, ValueOf(Cap(id)));
        EXPECT_TRUE(Settable(id));
        EXPECT_FALSE(Unavailable(id));
        // The value went from 0 to 1 and Set came back as well, yet one description event covers
        // it all. The filter by id is needed since kMultiple follows kWireless and may raise
        // events of its own.
        EXPECT_EQ((Events{{k4, id}}), EventsOf(bench_->TakeEvents(), id)) << "a new list is one event 4";
    }
}

TEST_F(WirelessFlashSettings, ACameraValueItsListLacksReadsAsZero) {
    struct Case {
        std::vector<i32> listed;
        u32 index;  // the current entry: 0's place, or beyond the list when 0 is not listed either
    };
    // The camera says 7 in both cases. In {3, 0, 1} the 0 stands at index 1, so that is current;
    // {1, 2} has no 0, so the index is 2, the size of the list.
    for (const Case& c : {Case{{3, 0, 1}, 1}, Case{{1, 2}, 2}}) {
        lists_[kWireless] = {7, 1, c.listed};
        ASSERT_TRUE(AllBench().Create());
        EXPECT_EQ(0, ValueOf(Cap(kWireless)));
        EXPECT_EQ(c.index, CurrentIndex(Cap(kWireless)));
    }
}

TEST_F(WirelessFlashSettings, ACameraListIsReadOnlyWhenTheCameraReportsAChange) {
    ASSERT_TRUE(AllBench().Create());
    Watch(kReady);
    // Counted after Create, which has already read the slot. The same count after the get proves
    // that the get was served from the stored list.
    const int reads = control_->CallsTo(GetSlotOf(kReady));
    lists_[kReady] = {1, 1, {0, 1}};
    EXPECT_EQ(0u, CurrentIndex(Cap(kReady))) << "a get answers the last refresh";
    EXPECT_EQ(reads, control_->CallsTo(GetSlotOf(kReady)));

    bench_->TakeEvents();
    ASSERT_TRUE(Push(Cap(kReady)));
    EXPECT_EQ(1u, CurrentIndex(Cap(kReady)));
    EXPECT_EQ((Events{{k6, kReady}}), bench_->TakeEvents());
    // The value stays 1 and just the list grows, so the report is event 4 where the one before,
    // with the same list and a new value, was event 6.
    lists_[kReady] = {1, 1, {0, 1, 2}};
    ASSERT_TRUE(Push(Cap(kReady)));
    EXPECT_EQ((Events{{k4, kReady}}), bench_->TakeEvents());
    EXPECT_TRUE(notices_.ids.empty()) << "the ready state tells no observer";

    // A refused refresh keeps the list and fails the report; the first one never fails Initialize.
    control_->Fail(GetSlotOf(kReady), 23);
    EXPECT_FALSE(Push(Cap(kReady)));
    EXPECT_EQ((std::vector<u32>{0, 1, 2}), ListedValues(Cap(kReady)));
    // The refusal set above still holds for this new bench. Create succeeds all the same, and the
    // class starts with an empty list instead of the one the former bench had kept.
    ASSERT_TRUE(AllBench().Create());
    EXPECT_TRUE(ListedValues(Cap(kReady)).empty());
}

// What each class's Set needs of its siblings: from a state that allows it, one sibling moves.
TEST_F(WirelessFlashSettings, SiblingsWithdrawAndGiveBackSetWithTheClassesEvent) {
    // One row moves one sibling to a refusing value and back. A row whose refusal depends on a
    // second sibling names it in before; 0 there means that none is needed.
    struct Case {
        u32 id;
        u32 sibling;
        i32 refusing;
        i32 allowing;
        u32 event;
        u32 before = 0;  // a sibling set before the bench, and its value
        i32 beforeValue = 0;
    };
    // The two selector rows start with kLiveView at 1 or 2, so that the selector's value is what
    // decides. The event differs by class: kOptical and kLock answer with event 4, the others with
    // 267.
    const Case cases[] = {
        {kWireless, kSpot, 1, 0, k267},
        {kWireless, kSelector, 1, 0, k267, kLiveView, 1},
        {kMultiple, kWireless, 0, 2, k267},
        {kMultiple, kSpot, 1, 0, k267},
        {kOptical, kWireless, 1, 2, k4},
        {kOptical, kSelector, 1, 0, k4, kLiveView, 2},
        {kLock, kFlashStatus, 2, 1, k4},
        {kLock, kSpot, 1, 0, k4},
        {kEntry, kRecording, 1, 0, k267},
        {kPin, kSpot, 1, 0, k267},
        {kPin, kRecording, 1, 0, k267},
        {kIsoLimit, kIsoControl, 0, 1, k267},
        {kIsoLimit, kMode, 4, 3, k267},
        {kComp, kRecording, 1, 0, k267},
        {kComp, kMode, 4, 1, k267},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.id << " by " << c.sibling << " at " << c.refusing);
        // Must be stored before the bench is created, as siblings take their start values from
        // this map. It is erased after Create so that the next row starts without it.
        if (c.before != 0) g_siblingStartValues[c.before] = c.beforeValue;
        ASSERT_TRUE(AllBench(c.id != kWireless).Create());  // the others follow a wireless mode the test moves
        g_siblingStartValues.erase(c.before);
        // Without this check a class that was already refused would pass the test below for the
        // wrong reason.
        ASSERT_TRUE(Settable(c.id));
        bench_->TakeEvents();
        bench_->Sibling(c.sibling).Push(c.refusing);
        EXPECT_FALSE(Settable(c.id));
        Events own = EventsOf(bench_->TakeEvents(), c.id);
        ASSERT_FALSE(own.empty());
        // One push may raise several events for the class, so the last one is compared and the
        // earlier ones are left open.
        EXPECT_EQ(c.event, own.back().first);
        bench_->Sibling(c.sibling).Push(c.allowing);
        EXPECT_TRUE(Settable(c.id));
    }
}

TEST_F(WirelessFlashSettings, TheOpticalChannelWithoutAChannelKeepsTheLastOneShown) {
    ASSERT_TRUE(AllBench(true).Create());
    Watch(kOptical);
    bench_->TakeEvents();
    // 255 is the camera's "no channel". It is not shown as a value: the 3 read at Create stays,
    // and Set is withdrawn until a report names a channel again.
    lists_[kOptical] = {255, 1, {}};
    ASSERT_TRUE(Push(Cap(kOptical)));
    EXPECT_EQ(3, ValueOf(Cap(kOptical)));
    EXPECT_FALSE(Settable(kOptical));
    EXPECT_TRUE(Unavailable(kOptical));
    EXPECT_EQ((Events{{k4, kOptical}}), bench_->TakeEvents()) << "the read tells its availability, and no 6";
    EXPECT_TRUE(notices_.ids.empty());

    // A channel the camera reports outside 1 to 4 reads as 1.
    lists_[kOptical] = {9, 1, {}};
    ASSERT_TRUE(Push(Cap(kOptical)));
    EXPECT_EQ(1, ValueOf(Cap(kOptical)));
    EXPECT_TRUE(Settable(kOptical));
    EXPECT_FALSE(Unavailable(kOptical));
    // Here the value moves from 3 to 1 and Set returns in one report, and the optical channel
    // raises both events in this order. The entry mode raises a single event 4 when value and flag
    // change together.
    EXPECT_EQ((Events{{k4, kOptical}, {k6, kOptical}}), bench_->TakeEvents());
    EXPECT_EQ((std::vector<u32>{kOptical}), notices_.ids);
}

TEST_F(WirelessFlashSettings, ChangeReportsOfTheFixedListsAndThePinCode) {
    // Expectations for one report: the exact events, whether an observer was told, and the value
    // held afterwards. Events and notices are separate, as kRange shows by notifying without an
    // event.
    struct Case {
        u32 id;
        i32 value;
        i32 settable;
        Events events;
        bool notified;
        i32 held;  // the value afterwards
    };
    // A change of the flag alone is event 267 for kEntry and kPin but event 4 for kLock, and in
    // none of the three is the observer told.
    const Case cases[] = {
        {kEntry, 2, 1, {}, false, 0},                  // an unlisted value reads as 0, which it held
        {kEntry, 1, 1, {{k6, kEntry}}, true, 1},
        {kEntry, 0, 0, {{k267, kEntry}}, false, 0},    // only the camera's flag changed
        {kEntry, 1, 0, {{k4, kEntry}}, true, 1},       // both
        {kPin, 4321, 1, {{k6, kPin}}, true, 4321},
        {kPin, 1234, 0, {{k267, kPin}}, false, 1234},
        {kLock, 0, 1, {{k6, kLock}}, true, 0},
        {kLock, 1, 0, {{k4, kLock}}, false, 1},
        {kRange, 1, 1, {}, true, 1},                   // takes the reported value as it comes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.id << std::dec << " " << c.value << " " << c.settable);
        ASSERT_TRUE(AllBench(true).Create());
        Watch(c.id);
        bench_->TakeEvents();
        // Both stores are filled whatever the id, since a slot reads just one of them: kPin
        // answers from values_ and the others in this table from lists_.
        lists_[c.id] = {c.value, c.settable, {}};
        values_[c.id] = c.value;
        settable_ = c.settable;
        ASSERT_TRUE(Push(Cap(c.id), c.value));
        EXPECT_EQ(c.events, bench_->TakeEvents());
        EXPECT_EQ(c.notified, !notices_.ids.empty());
        EXPECT_EQ(c.held, ValueOf(Cap(c.id)));
        // The flash range offers no Set even when the camera's flag is 1, so it is exempt from the
        // comparison.
        EXPECT_EQ(c.settable == 1, Settable(c.id) || c.id == kRange);
        notices_.ids.clear();
        // AllBench does not reset the scripted camera, so the start state is restored by hand. A
        // row for another id needs its own reset here, or the next row would start from its value.
        lists_[kEntry] = {0, 1, {}};
        lists_[kLock] = {1, 1, {}};
        lists_[kRange] = {1, 1, {}};
        values_[kPin] = 1234;
        settable_ = 1;
    }
}

TEST_F(WirelessFlashSettings, TheFlashIsoLimitRefusesWhatTheModelOrTheEVIntervalDoesNotTake) {
    struct Case {
        bool maskBit1;
        i32 evInterval;
        u32 value;
        u32 kind;  // 0: written
    };
    // The interval alone can turn a value from refused to written: with the mask bit, 6 and 50 are
    // not permitted at interval 0 but written at 1; without it, 31 is written at 0 and not
    // permitted at 1. Values such as 29, 44 or 33 fail with the other error, BadValue.
    const Case cases[] = {
        {true, 0, 29, kOvErrorKind_BadValue},    {true, 0, 6, kOvErrorKind_NotPermitted},
        {true, 1, 6, 0},                          {true, 1, 27, kOvErrorKind_NotPermitted},
        {true, 0, 50, kOvErrorKind_NotPermitted}, {true, 1, 50, 0},
        {true, 2, 38, 0},                         {true, 0, 44, kOvErrorKind_BadValue},
        {false, 0, 30, kOvErrorKind_NotPermitted}, {false, 1, 31, kOvErrorKind_NotPermitted},
        {false, 0, 31, 0},                        {false, 0, 33, kOvErrorKind_BadValue},
        {false, 1, 48, kOvErrorKind_BadValue},    {false, 1, 40, 0},
        {false, 0, 41, 0},                        {false, 1, 39, kOvErrorKind_NotPermitted},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.maskBit1 << " " << c.evInterval << " " << c.value);
        g_siblingStartValues[kOvCapId_EVInterval] = c.evInterval;
        // 3 sets bits 0 and 1 and 1 sets bit 0 alone, so the cases differ in bit 1. The mask goes
        // in between AllBench and Create, so that it is in place when the class is built.
        AllBench().Object().caps.SetMask(c.maskBit1 ? 3 : 1);
        ASSERT_TRUE(bench_->Create());
        // The control is shared by all the cases, so a write from an earlier one would still be
        // recorded and would break both the exact and the empty expectation below.
        control_->calls.clear();
        const u32 step = Operate(Cap(kIsoLimit), kOvTARNCommand_CapSet, kOvTARNDataType_Unsigned, c.value);
        if (c.kind == 0) {
            EXPECT_EQ(kOvStep_Done, step);
            EXPECT_EQ((std::vector<i32>{static_cast<i32>(c.value)}), Written(SetSlotOf(kIsoLimit)));
        } else {
            EXPECT_EQ(kOvStep_Failed, step);
            EXPECT_EQ(c.kind, ErrorKind(Cap(kIsoLimit)));
            EXPECT_TRUE(Written(SetSlotOf(kIsoLimit)).empty());
            EXPECT_EQ(45, ValueOf(Cap(kIsoLimit))) << "the value before stays";
        }
    }
}

}  // namespace
}  // namespace ov::proptest
