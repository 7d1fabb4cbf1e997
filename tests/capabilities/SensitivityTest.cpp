// Sensitivity and the automatic-ISO limits on the scripted device control: the labels of every
// index, "Auto" by mode and recording and how it is written, the rebuilds and their events, the high
// limit's refused codes by model and EV interval, and when the limits may be set.
#include <algorithm>
#include <map>
#include <string>

#include "ScriptedClassTest.h"
#include "contracts/CapabilityIds.h"
#include "contracts/ErrorKinds.h"
#include "framework/capability/CapabilityEvents.h"

namespace ov::proptest {
namespace {

using Texts = std::vector<std::string>;

// Runs the sensitivity capability and the two automatic-ISO limits against a scripted device
// control, with the siblings they bind replaced by fakes. A test puts start values into
// g_siblingStartValues, builds a bench and calls Create; after that it acts through host commands,
// sibling pushes or a camera report. SensitivityTest answers the camera's reads from its own
// members, so changing those members has no effect until something makes the capability read
// again. Results are checked from three sides: what the host sees, which events and observer
// notices went out, and which wrapper calls reached the control.
constexpr u32 kSensitivity = kOvCapId_Sensitivity;
constexpr u32 kHiLimit = kOvCapId_ISOAutoHiLimit;
constexpr u32 kShutterTime = kOvCapId_ISOAutoShutterTime;
constexpr u32 kSet = kOvTARNCapOperation_Set;
// The position of "Auto" in kIndexLabels. Error code 41 in the refusal tests is a separate number
// that happens to be equal.
constexpr i32 kAuto = 41;

// The label of every sensitivity index, 0 to 72.
const Texts kIndexLabels = {
    " ",      "LO-1",   "200",    "250",    "280",    "320",       "400",        "500",    "560",    "640",
    "800",    "1000",   "1100",   "1250",   "1600",   "2000",      "2200",       "2500",   "3200",   "4000",
    "4500",   "5000",   "6400",   "Hi-0.3", "Hi-0.5", "Hi-0.7",    "Hi-1.0",     "Hi-2.0", "LO-0.3", "LO-0.5",
    "LO-0.7", "100",    "125",    "140",    "160",    "8000",      "9000",       "10000",  "12800",  "Hi-3.0",
    "Hi-4.0", "Auto",   "16000",  "18000",  "20000",  "25600",     "64",         "72",     "80",     "Hi-BW1",
    "Hi-BW2", "6400 (NR)", "12800 (NR)", "32000", "36000", "40000", "51200", "64000", "72000", "81200",
    "102400", "Hi-5.0", "180",    "220",    "360",    "450",       "720",        "900",    "1400",   "1800",
    "2800",   "3600",   "5600",
};

// A vector rather than a braced list, so both fixtures loop over it and add the fakes one id at a
// time.
const std::vector<u32> kModeIds = {kOvCapId_ExposureMode, kOvCapId_UserMode1, kOvCapId_UserMode2,
                                   kOvCapId_UserMode3};

class SensitivityTest : public ScriptedClassTest {
protected:
    void SetUp() override {
        ScriptedClassTest::SetUp();
        // The callback reads the camera member at each call, so a test can alter the list after
        // Create and have the next read deliver it.
        control_->Answer(GetSlotOf(kSensitivity), [this](DeviceValueRecord& r) { camera.FillInto(r); });
        // The automatic flag is a separate read from the sensitivity list, which is why a test can
        // set "flag on" and "current is 400" together.
        control_->Answer(WrapperPosition::GetSensitivityAuto, [this](DeviceValueRecord& r) {
            r.value.current = autoFlag;
        });
    }
    PropertyBench& SensitivityBench() {
        PropertyBench& bench = Bench({kSensitivity}, {kOvCapId_EVInterval, kOvCapId_SpotWBMode,
                                                      kOvCapId_MovRecInCardStatus, kOvCapId_LiveViewPhotoShootingMode});
        for (u32 id : kModeIds) bench.WithSiblings({id});
        return bench;
    }
    IOvUnknown* Sensitivity() { return Cap(kSensitivity); }

    ScriptedList camera{6, 1, {2, 6, 31}};  // "200", "400", "100"; the camera has 400
    // Counts only where "Auto" is offered: in mode 3, or while recording, a flag of 1 still leaves
    // the value at 6.
    i32 autoFlag = 0;
};

// The camera lists 75 values, 0 to 72 followed by 73 and -1, and exactly the 73 labelled ones are
// expected back. A value without a label is dropped instead of being shown blank.
TEST_F(SensitivityTest, EveryIndexHasItsLabelAndIndexesBeyondAreNotOffered) {
    camera.values.clear();
    for (i32 index = 0; index <= 72; ++index) camera.values.push_back(index);
    camera.values.push_back(73);
    camera.values.push_back(-1);
    ASSERT_TRUE(SensitivityBench().Create()) << bench_->Object().error.GetCode();
    EXPECT_EQ(kIndexLabels, Labels(Sensitivity()));
    TARNEnumRecord e{};
    ASSERT_EQ(kOvStep_Done, Operate(Sensitivity(), kOvTARNCommand_CapGet, kOvTARNDataType_EnumPtr, Ptr(&e)));
    // With the list running 0, 1, 2 and so on, a value and its position are the same number: 31
    // sits at position 31 and the current value 6 at position 6.
    EXPECT_EQ(31u, e.defaultIndex) << "100";
    EXPECT_EQ(6u, e.currentIndex);

    // Without 31 the default index is the list's size.
    camera.values = {2, 6};
    // The report makes the capability read the shortened list; a plain get would still describe
    // the 73 earlier entries.
    ASSERT_TRUE(Push(Sensitivity()));
    ASSERT_EQ(kOvStep_Done, Operate(Sensitivity(), kOvTARNCommand_CapGet, kOvTARNDataType_EnumPtr, Ptr(&e)));
    // Two entries give 2, one past the last valid position, so code that uses the default index
    // has to compare it with the list size first.
    EXPECT_EQ(2u, e.defaultIndex);
}

// "Auto" is not in the camera's list here; the capability puts it in front, which moves each
// camera entry up by one position. "400" is at position 2 with "Auto" present and at position 1
// without it.
TEST_F(SensitivityTest, AutoIsOfferedAboveMode3WhileNoMovieIsRecorded) {
    struct Case {
        const char* name;
        i32 mode;
        i32 recording;
        i32 flag;
        Texts labels;
        i32 value;
    };
    const Texts withAuto = {"Auto", "200", "400", "100"};
    const Texts plain = {"200", "400", "100"};
    // The second and fourth rows separate the two conditions: "Auto" can be offered without being
    // the value, and a flag that is on does not bring it into the list.
    const Case cases[] = {
        {"mode 4, the camera's automatic flag on", 4, 0, 1, withAuto, kAuto},
        {"mode 4, the flag off", 4, 0, 0, withAuto, 6},
        {"mode 4 while recording", 4, 1, 1, plain, 6},
        {"manual", 3, 0, 1, plain, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set ahead of the bench so that the fakes already hold these values when the capability
        // initialises. Assigning the whole map also drops what the preceding case left.
        g_siblingStartValues = {{kOvCapId_ExposureMode, c.mode}, {kOvCapId_MovRecInCardStatus, c.recording}};
        autoFlag = c.flag;
        ASSERT_TRUE(SensitivityBench().Create());
        EXPECT_EQ(c.labels, Labels(Sensitivity()));
        EXPECT_EQ(c.value, ValueOf(Sensitivity()));
        // Ties the index to the label list. In the second case the value 6 has to give index 2,
        // because position 1 is "200" once "Auto" leads.
        EXPECT_EQ(c.labels[CurrentIndex(Sensitivity())], c.value == kAuto ? "Auto" : "400");
    }

    // Recording starts: "Auto" goes at the rebuild, and the camera's sensitivity is the value again.
    g_siblingStartValues = {{kOvCapId_ExposureMode, 4}};
    autoFlag = 1;
    ASSERT_TRUE(SensitivityBench().Create());
    Watch(kSensitivity);
    bench_->Sibling(kOvCapId_MovRecInCardStatus).Push(1);
    EXPECT_EQ(plain, Labels(Sensitivity()));
    EXPECT_EQ(6, ValueOf(Sensitivity()));
    // The value moves from 41 to 6 in the same rebuild, yet the host gets the one list event and
    // no separate value event.
    EXPECT_EQ((Events{{4, kSensitivity}}), bench_->TakeEvents());
    // Observers are told once, because the value itself changed; the rebuilds in
    // RebuildsAndTheirEvents that keep the value give them no notice.
    EXPECT_EQ((std::vector<u32>{kSensitivity}), notices_.ids);
}

// Position 0 is "Auto" and becomes a single write of 1 to the flag. Position 1 is "200" and
// becomes two writes, 0 to the flag and then 2 to the sensitivity, in that order.
TEST_F(SensitivityTest, AutoIsWrittenAsTheFlagAndLeavingItSwitchesTheFlagOffFirst) {
    g_siblingStartValues = {{kOvCapId_ExposureMode, 4}};
    ASSERT_TRUE(SensitivityBench().Create());
    control_->calls.clear();
    EXPECT_EQ(kOvStep_Done, SetIndex(Sensitivity(), 0));
    EXPECT_EQ((std::vector<u16>{Position(WrapperPosition::SetSensitivityAuto)}), WrapperCalls());
    EXPECT_EQ((std::vector<i32>{1}), Written(WrapperPosition::SetSensitivityAuto));
    // The scripted autoFlag is still 0 here, so this value is the one the capability kept from the
    // write and not a fresh read.
    EXPECT_EQ(kAuto, ValueOf(Sensitivity()));

    control_->calls.clear();
    EXPECT_EQ(kOvStep_Done, SetIndex(Sensitivity(), 1));
    EXPECT_EQ((std::vector<u16>{Position(WrapperPosition::SetSensitivityAuto), SetSlotOf(kSensitivity)}),
              WrapperCalls());
    EXPECT_EQ((std::vector<i32>{0}), Written(WrapperPosition::SetSensitivityAuto));
    EXPECT_EQ((std::vector<i32>{2}), Written(SetSlotOf(kSensitivity)));

    // A refused write leaves the value the camera has, with the index.
    control_->Fail(SetSlotOf(kSensitivity), 41);
    // Position 3 is "100". The value stays at 2 from the last successful write, although the
    // scripted list still names 6 as current.
    EXPECT_EQ(kOvStep_Failed, SetIndex(Sensitivity(), 3));
    EXPECT_EQ(41u, ErrorKind(Sensitivity()));
    EXPECT_EQ(2, ValueOf(Sensitivity()));
    EXPECT_EQ(1u, CurrentIndex(Sensitivity()));
}

// Leaving "Auto" takes two writes, and here the first succeeds while the second fails. The old
// value "Auto" is then no longer true and the requested 2 was never taken, so the capability has
// to fall back on the camera's 6.
TEST_F(SensitivityTest, AWriteRefusedAfterTheFlagWentOffReportsWhatTheCameraHolds) {
    g_siblingStartValues = {{kOvCapId_ExposureMode, 4}};
    autoFlag = 1;
    // Lets the flag follow what is written to it, so that it ends at 0 below; in the preceding
    // test it keeps its scripted value.
    CameraTakesSensitivityAutoWrites(*control_, autoFlag);
    ASSERT_TRUE(SensitivityBench().Create());
    ASSERT_EQ(kAuto, ValueOf(Sensitivity()));
    // Empties the recorder so that the check at the end sees only what the refused write caused.
    bench_->TakeEvents();

    control_->Fail(SetSlotOf(kSensitivity), 41);
    EXPECT_EQ(kOvStep_Failed, SetIndex(Sensitivity(), 1));  // "200": the flag goes off, the sensitivity is refused
    EXPECT_EQ(41u, ErrorKind(Sensitivity())) << "the host hears the refusal";
    EXPECT_EQ(0, autoFlag);
    EXPECT_EQ(6, ValueOf(Sensitivity())) << "the camera's own sensitivity, no longer Auto";
    // "Auto" is still offered in mode 4, so the list keeps four entries and "400" is at position
    // 2.
    EXPECT_EQ(2u, CurrentIndex(Sensitivity()));
    EXPECT_EQ((Events{{kOvCapEvent_ValueChanged, kSensitivity}}), bench_->TakeEvents());
}

TEST_F(SensitivityTest, RebuildsAndTheirEvents) {
    ASSERT_TRUE(SensitivityBench().Create());
    Watch(kSensitivity);
    // The baseline for the read counts below. Each later check compares with it to tell a rebuild
    // that reads the camera from a change that does not.
    const int reads = control_->CallsTo(GetSlotOf(kSensitivity));
    Labels(Sensitivity());
    EXPECT_EQ(reads, control_->CallsTo(GetSlotOf(kSensitivity))) << "a get reads nothing";

    // Spot white balance withdraws Set and says so with event 4.
    bench_->Sibling(kOvCapId_SpotWBMode).Push(1);
    EXPECT_EQ(0u, Operations(Sensitivity()) & kSet);
    EXPECT_EQ((Events{{4, kSensitivity}}), bench_->TakeEvents());
    // Withdrawing Set leaves the list alone, so no read is spent on it.
    EXPECT_EQ(reads, control_->CallsTo(GetSlotOf(kSensitivity)));

    // The EV interval and the live-view shooting mode rebuild when they changed.
    for (u32 id : {kOvCapId_EVInterval, kOvCapId_LiveViewPhotoShootingMode}) {
        bench_->Sibling(id).Push(1);
        EXPECT_EQ((Events{{4, kSensitivity}}), bench_->TakeEvents()) << std::hex << id;
        // The same notice again, with the sibling's value unchanged: it is accepted but starts no
        // rebuild.
        EXPECT_TRUE(Notice(Sensitivity(), id));
        EXPECT_TRUE(bench_->TakeEvents().empty()) << "nothing changed";
    }
    // Two siblings, each pushed once and noticed once more, cost two reads in total; a rebuild on
    // the repeated notice would make it four.
    EXPECT_EQ(reads + 2, control_->CallsTo(GetSlotOf(kSensitivity)));
    EXPECT_TRUE(notices_.ids.empty());

    // The camera's report: a new value is 6, a new list 4.
    EXPECT_TRUE(Push(Sensitivity()));
    EXPECT_TRUE(bench_->TakeEvents().empty());
    camera.current = 31;
    // The report only prompts a read. The new value is the 31 from the scripted list, and 999
    // appears nowhere.
    EXPECT_TRUE(Push(Sensitivity(), 999)) << "the pushed value itself is not used";
    EXPECT_EQ((Events{{6, kSensitivity}}), bench_->TakeEvents());
    camera.values.push_back(14);
    EXPECT_TRUE(Push(Sensitivity()));
    EXPECT_EQ((Events{{4, kSensitivity}}), bench_->TakeEvents());
    // One notice for the two reports: the first changed the value to 31, the second only
    // lengthened the list.
    EXPECT_EQ((std::vector<u32>{kSensitivity}), notices_.ids);
    control_->Fail(GetSlotOf(kSensitivity), 23);
    // A failed read makes the report fail and leaves the camera's error code on the capability,
    // while the list from the last good read stays usable, with 14 shown as "1600".
    EXPECT_FALSE(Push(Sensitivity()));
    EXPECT_EQ(23u, ErrorKind(Sensitivity()));
    EXPECT_EQ((Texts{"200", "400", "100", "1600"}), Labels(Sensitivity())) << "the list stays";
}

// --- Automatic-ISO limits ---

class IsoLimitTest : public ScriptedClassTest {
protected:
    // The default mask 1 leaves bit 1 clear and 3 sets it, which selects between the two sets of
    // codes the high limit refuses.
    PropertyBench& LimitBench(u32 modelMask = 1) {
        PropertyBench& bench = Bench({kHiLimit, kShutterTime},
                                     {kOvCapId_EVInterval, kOvCapId_SpotWBMode, kOvCapId_MovRecInCardStatus},
                                     {kOvCapId_IsoControl});
        for (u32 id : kModeIds) bench.WithSiblings({id});
        bench.Object().caps.SetMask(modelMask);
        return bench;
    }
};

// The codes the high limit refuses at each EV interval, by model mask bit 1, as lists.
struct RefusedCodes {
    bool maskBit1;
    i32 evInterval;
    // These give BadValue at any EV interval tried; the codes in the refused list give
    // NotPermitted. A code in neither list has to be accepted and written.
    std::vector<u32> outOfRange;
    std::vector<u32> refused;
};

// Tries each code from 0 to 41 except the held 39, so accepted codes are proved as well as refused
// ones. In the first row, code 30 is a bad value, code 2 is not permitted and code 0 is written;
// of the 41 codes tried, 4 are out of range, 9 are refused and 28 go through.
TEST_F(IsoLimitTest, TheHighLimitRefusesExactlyTheCodesThatAreNoStepOfTheEVInterval) {
    // Without the automatic control on, the limit is not settable at all, and refusals would say
    // nothing about the codes.
    g_siblingStartValues[kOvCapId_IsoControl] = 1;
    const RefusedCodes tables[] = {
        {false, 0, {30, 31, 40, 41}, {2, 6, 10, 14, 18, 22, 27, 33, 37}},
        {false, 1, {30, 31, 40, 41}, {1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 23, 26, 28, 32, 34, 36, 38}},
        {true, 0, {0, 1, 40, 41}, {4, 8, 12, 16, 20, 24, 28, 32, 37}},
        {true, 1, {0, 1, 40, 41}, {3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 23, 25, 27, 29, 31, 33, 36, 38}},
        {false, 2, {30, 31, 40, 41}, {}},  // an interval it does not know refuses nothing more
    };
    auto listed = [](const std::vector<u32>& codes, u32 code) {
        return std::find(codes.begin(), codes.end(), code) != codes.end();
    };
    for (const RefusedCodes& t : tables) {
        SCOPED_TRACE(::testing::Message() << "mask bit 1 " << t.maskBit1 << ", EV interval " << t.evInterval);
        g_siblingStartValues[kOvCapId_EVInterval] = t.evInterval;
        ASSERT_TRUE(LimitBench(t.maskBit1 ? 3 : 1).Create());
        IOvUnknown* limit = Cap(kHiLimit);
        for (u32 code = 0; code <= 41; ++code) {
            if (code == 39) continue;  // the value it holds: a set of it writes nothing
            control_->calls.clear();
            const u32 kind = listed(t.outOfRange, code) ? kOvErrorKind_BadValue
                             : listed(t.refused, code)  ? kOvErrorKind_NotPermitted
                                                        : kOvErrorKind_None;
            // The operand is the code itself, not a position in a list as with the sensitivity.
            const u32 step = Operate(limit, kOvTARNCommand_CapSet, kOvTARNDataType_Unsigned, code);
            if (kind == kOvErrorKind_None) {
                EXPECT_EQ(kOvStep_Done, step) << code;
                EXPECT_EQ((std::vector<i32>{static_cast<i32>(code)}), Written(SetSlotOf(kHiLimit))) << code;
                // Puts 39 back so that the next code differs from the held value and a refusal can
                // be checked against 39.
                ASSERT_EQ(kOvStep_Done, Operate(limit, kOvTARNCommand_CapSet, kOvTARNDataType_Unsigned, 39));
            } else {
                EXPECT_EQ(kOvStep_Failed, step) << code;
                EXPECT_EQ(kind, ErrorKind(limit)) << code;
                EXPECT_TRUE(Written(SetSlotOf(kHiLimit)).empty()) << code;
                EXPECT_EQ(39, ValueOf(limit)) << code;
            }
        }
    }
}

TEST_F(IsoLimitTest, BothLimitsAreSettableOnlyWhileTheAutomaticControlIsOnInTheModesUpTo3) {
    struct Case {
        const char* name;
        std::map<u32, i32> siblings;
        bool settable;
    };
    // Apart from the second row, the automatic control is on throughout, so each remaining row
    // shows a single condition that takes Set away.
    const Case cases[] = {
        {"automatic control on", {{kOvCapId_IsoControl, 1}}, true},
        {"automatic control off", {}, false},
        {"mode 4", {{kOvCapId_IsoControl, 1}, {kOvCapId_ExposureMode, 4}}, false},
        {"recording", {{kOvCapId_IsoControl, 1}, {kOvCapId_MovRecInCardStatus, 1}}, false},
        {"spot white balance", {{kOvCapId_IsoControl, 1}, {kOvCapId_SpotWBMode, 1}}, false},
    };
    i32 shutterTime = 17;
    control_->Answer(GetSlotOf(kShutterTime), [&](DeviceValueRecord& r) { r.value.current = shutterTime; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_siblingStartValues = c.siblings;
        ASSERT_TRUE(LimitBench().Create());
        for (u32 id : {kHiLimit, kShutterTime}) EXPECT_EQ(c.settable, (Operations(Cap(id)) & kSet) != 0) << std::hex << id;
        // Permissions settled during Create are not announced; events start with later changes.
        EXPECT_TRUE(bench_->TakeEvents().empty());
    }

    // The shutter time reads the camera at Initialize and at every get; the high limit only at gets.
    EXPECT_EQ(17, ValueOf(Cap(kShutterTime)));
    EXPECT_EQ(39, ValueOf(Cap(kHiLimit)));
    // Counted after the get above and over the five benches built so far, so the 39 came without a
    // call to the camera's get slot.
    EXPECT_EQ(0, control_->CallsTo(GetSlotOf(kHiLimit)));
    u32 value = 0;
    ASSERT_EQ(kOvStep_Done,
              Operate(Cap(kHiLimit), kOvTARNCommand_CapGetDefault, kOvTARNDataType_UnsignedPtr, Ptr(&value)));
    EXPECT_EQ(39u, value);
    ASSERT_EQ(kOvStep_Done,
              Operate(Cap(kShutterTime), kOvTARNCommand_CapGetDefault, kOvTARNDataType_UnsignedPtr, Ptr(&value)));
    // The default is the class's own 32 and does not follow the 17 the camera reports.
    EXPECT_EQ(32u, value);

    // Switching the automatic control off and on: event 267 each time, for both.
    g_siblingStartValues = {{kOvCapId_IsoControl, 1}};
    ASSERT_TRUE(LimitBench().Create());
    bench_->Sibling(kOvCapId_IsoControl).Push(0);
    // The expected order puts the shutter time first, although the bench is given the high limit
    // first.
    EXPECT_EQ((Events{{267, kShutterTime}, {267, kHiLimit}}), bench_->TakeEvents());
    // An event follows a change in whether the limits can be set, not each sibling change. With
    // the control already off, mode 4 alters nothing.
    bench_->Sibling(kOvCapId_ExposureMode).Push(4);
    EXPECT_TRUE(bench_->TakeEvents().empty()) << "already not settable";
    bench_->Sibling(kOvCapId_EVInterval).Push(1);
    EXPECT_TRUE(bench_->TakeEvents().empty()) << "the EV interval changes no permission";
}

}  // namespace
}  // namespace ov::proptest
