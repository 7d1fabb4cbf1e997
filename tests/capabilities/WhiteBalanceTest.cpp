// The white-balance classes on the scripted device control: the mode's presets by preset number and
// its write order, the tunes' ranges, the preset tunes' availability by mode and protection, the
// colour temperature's step indexes, the preset names (bounded camera lengths, cells measured within
// themselves, only changed names written) and the preset number kept in the module.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "PropertyFixture.h"
#include "PresetNameCells.h"
#include "ScriptedCamera.h"
#include "capabilities/whitebalance/WBPresets.h"
#include "contracts/CapabilityIds.h"
#include "contracts/ErrorKinds.h"
#include "framework/capability/CapabilityEvents.h"
#include "framework/capability/COvCapRange.h"

namespace ov::proptest {
namespace {

using Events = std::vector<std::pair<u32, u32>>;
using testsupport::DeviceCall;
using testsupport::DeviceKey;
using testsupport::DeviceOp;

constexpr u32 kMode = kOvCapId_WBMode;
constexpr u32 kName = kOvCapId_WBPresetName;
constexpr u32 kNumber = kOvCapId_WBPresetNumber;
constexpr u32 kColorTemp = kOvCapId_WBTuneColorTempEx;
constexpr u32 kSet = kOvTARNCapOperation_Set;
// A cell is 256 bytes, as the header read further down shows, so the longest name that still ends
// in a NUL is 255 bytes.
constexpr u32 kCell = COvCapWBPresetName::kCellSize;

// Ordered by preset: the entry at index n - 1 belongs to preset n.
constexpr u32 kProtect[] = {kOvCapId_WBPresetProtect1, kOvCapId_WBPresetProtect2, kOvCapId_WBPresetProtect3,
                            kOvCapId_WBPresetProtect4, kOvCapId_WBPresetProtect5, kOvCapId_WBPresetProtect6};
// The same order matters here, because the availability checks address a tune by its place in this
// list: index 5 is preset 6.
constexpr u32 kPresetTune[] = {kOvCapId_WBTunePreset1, kOvCapId_WBTunePreset2, kOvCapId_WBTunePreset3,
                               kOvCapId_WBTunePreset4, kOvCapId_WBTunePreset5, kOvCapId_WBTunePreset6};
// The light-source tunes and the colour adjustment: the same range body on different ranges.
struct TuneCase {
    u32 id;
    double maximum;
    // Both ends count as steps and a step is 1 wide, so this is the maximum plus one: 1224 gives
    // 1225 and 48 gives 49.
    u32 steps;
    // Both the current value and the default before the first camera read; it is the middle of the
    // range.
    double start;
};
constexpr TuneCase kTunes[] = {
    {kOvCapId_WBTuneAuto, 1224, 1225, 612},  {kOvCapId_WBTuneIncandescent, 1224, 1225, 612},
    {kOvCapId_WBTuneFluorescent, 1224, 1225, 612}, {kOvCapId_WBTuneSunny, 1224, 1225, 612},
    {kOvCapId_WBTuneFlash, 1224, 1225, 612}, {kOvCapId_WBTuneShade, 1224, 1225, 612},
    {kOvCapId_WBTuneCloudy, 1224, 1225, 612}, {kOvCapId_WBTuneNatural, 1224, 1225, 612},
    {kOvCapId_WBTuneColorAdjust, 48, 49, 24},
};

// The name calls are keyed by their own operation because they carry a preset number, which
// handlers find in call.value. One key covers all six presets, so a handler has to tell them apart
// itself.
DeviceKey PresetNameKey(WrapperPosition position) {
    return DeviceKey(DeviceOp::CallPresetWrapper, static_cast<u16>(position));
}

// Scripts a camera whose answers come from the camera fields below. The handlers capture the
// fixture and read those fields at each call, so a test changes the camera by assigning a field,
// without scripting again. Bench() has to run before any helper that goes through Cap(), since
// bench_ is null until then.
class WhiteBalance : public ::testing::Test {
protected:
    void SetUp() override {
        // The device control is made by its member initializer, before SetUp runs, and is already
        // counted. One less is the count that has to be reached again once TearDown has released
        // it.
        liveAtStart_ = g_live - 1;
        control_->Answer(GetSlotOf(kMode), [this](DeviceValueRecord& r) { r.value.current = cameraMode; });
        control_->Answer(Position(WrapperPosition::GetWBPresetNumber),
                         [this](DeviceValueRecord& r) { r.value.current = cameraPreset; });
        control_->On(PresetNameKey(WrapperPosition::GetWBPresetName), [this](DeviceCall& call) {
            // Preset numbers start at 1 and the array at 0, so preset 6 reads cameraNames[5].
            const std::string& name = cameraNames[call.value - 1];
            call.liveRecord->text.length = static_cast<i32>(name.size());
            // The copy stops at the cell size while the length above stays the full one. No NUL is
            // added, so a reader has to go by the length.
            std::memcpy(call.liveRecord->text.text, name.data(), std::min<std::size_t>(name.size(), kCell));
            return true;
        });
        control_->On(PresetNameKey(WrapperPosition::SetWBPresetName), [](DeviceCall&) { return true; });
    }
    void TearDown() override {
        // The bench goes first, because its capabilities work on the control; the control is
        // released next, and only then can the live count be compared.
        bench_.reset();
        // The start values are global and would otherwise carry over into the next test's
        // siblings.
        g_siblingStartValues.clear();
        control_->Release();
        EXPECT_EQ(liveAtStart_, g_live) << "a fake or capability outlived its test";
    }

    // The classes asked for with fakes for every sibling they bind (the user modes are the real ones);
    // the mode is a fake unless asked for.
    PropertyBench& Bench(const std::vector<u32>& classes) {
        bench_ = std::make_unique<PropertyBench>(control_, 7);
        bench_->WithEvents().WithSiblings({kOvCapId_MovRecInCardStatus, kOvCapId_SpotWBMode, kOvCapId_MovieWBMode,
                                           kOvCapId_ExposureMode});
        for (u32 id : {kOvCapId_UserMode1, kOvCapId_UserMode2, kOvCapId_UserMode3}) bench_->With(ClassIdOf(id), id);
        for (u32 id : kProtect) bench_->WithSiblings({id});
        // The mode is added either as a fake or, through the loop below, as the real class, so its
        // id is not registered twice.
        if (std::find(classes.begin(), classes.end(), kMode) == classes.end()) bench_->WithSiblings({kMode});
        for (u32 id : classes) bench_->With(ClassIdOf(id), id);
        return *bench_;
    }
    IOvUnknown* Cap(u32 id) { return bench_->Find(id); }
    // Returns the outcome of the operation, done or failed; the reason for a failure is asked for
    // separately with ErrorKind.
    u32 SetIndex(u32 id, u32 index) { return Operate(Cap(id), kOvTARNCommand_CapSet, kOvTARNDataType_Unsigned, index); }
    // The record starts zeroed and is returned even when the get fails, so a caller that expects a
    // refusal passes step. That output is the outcome of the operation, not a step index of the
    // range.
    TARNRangeRecord GetRange(u32 id, u32* step = nullptr) {
        TARNRangeRecord r{};
        const u32 done = Operate(Cap(id), kOvTARNCommand_CapGet, kOvTARNDataType_RangePtr, Ptr(&r));
        if (step != nullptr) *step = done;
        return r;
    }
    // The casts are unchecked: id has to name a capability built on COvCapRange. The reference is
    // good only as long as the current bench.
    const COvCapRange& Range(u32 id) { return *static_cast<COvCapRange*>(static_cast<IOvCapability*>(Cap(id))); }
    std::vector<DeviceCall> Calls(DeviceKey key) { return CallsOf(*control_, key); }
    using Cells = PresetNameCells;
    u32 SetNames(Cells& cells) { return SetPresetNames(Cap(kName), cells); }
    u32 GetNames(Cells& cells) { return GetPresetNames(Cap(kName), cells); }

    // Held by a plain pointer and given up through Release() in TearDown, not by a destructor.
    testsupport::FakeDeviceControl* control_ = NewScriptedDeviceControl();
    i32 cameraMode = 0;
    i32 cameraPreset = 1;
    // Indexed by preset number minus one; an empty string is reported as a name of length 0.
    std::string cameraNames[6];
    NoticeCounter counter_;  // outlives the bench, whose capabilities may hold it
    // A pointer, so that TearDown can destroy the bench ahead of the control and the live count.
    std::unique_ptr<PropertyBench> bench_;
    int liveAtStart_ = 0;
};

// Builds all the classes on one bench, with the real mode among them, and compares what each
// reports about itself with a table.
TEST_F(WhiteBalance, EveryClassIsBuiltByTheFactoryAndDescribesItself) {
    struct Case {
        u32 id;
        u32 type;
        // A bit mask. The ordinary tunes have 6 and the preset tunes 2: the difference is the Set
        // bit, which a preset tune lacks while the mode, 0 at the start, selects no preset.
        u32 operations;
        const char* text;
    };
    const Case cases[] = {
        {kMode, kOvTARNCapType_Enum, 14, "White Balance Mode"},
        {kOvCapId_WBTuneAuto, kOvTARNCapType_Range, 6, "Auto"},
        {kOvCapId_WBTuneIncandescent, kOvTARNCapType_Range, 6, "Incandescent"},
        {kOvCapId_WBTuneFluorescent, kOvTARNCapType_Range, 6, "Fluorescent"},
        {kOvCapId_WBTuneSunny, kOvTARNCapType_Range, 6, "Sunny"},
        {kOvCapId_WBTuneFlash, kOvTARNCapType_Range, 6, "Flash"},
        {kOvCapId_WBTuneShade, kOvTARNCapType_Range, 6, "Shade"},
        {kOvCapId_WBTuneCloudy, kOvTARNCapType_Range, 6, "Cloudy"},
        {kOvCapId_WBTuneNatural, kOvTARNCapType_Range, 6, "WBTuneNatural"},
        {kNumber, kOvTARNCapType_Enum, 14, "White Balance Preset Number"},
        {kName, kOvTARNCapType_Array, 14, "WB Preset Name"},
        {kOvCapId_WBFluorescentType, kOvTARNCapType_Unsigned, 22, "WB Fluorescent Type"},
        {kOvCapId_WBTuneColorAdjust, kOvTARNCapType_Range, 6, "WB Tune Color Adjustment"},
        {kOvCapId_WBTunePreset1, kOvTARNCapType_Range, 2, "WB Tune Preset1"},
        {kOvCapId_WBTunePreset2, kOvTARNCapType_Range, 2, "WB Tune Preset2"},
        {kOvCapId_WBTunePreset3, kOvTARNCapType_Range, 2, "WB Tune Preset3"},
        {kOvCapId_WBTunePreset4, kOvTARNCapType_Range, 2, "WB Tune Preset4"},
        {kOvCapId_WBTunePreset5, kOvTARNCapType_Range, 2, "WB Tune Preset5"},
        {kColorTemp, kOvTARNCapType_Range, 6, "WBTune Color Temp Ex"},
        {kOvCapId_WBTunePreset6, kOvTARNCapType_Range, 2, "WB Tune Preset6"},
    };
    std::vector<u32> ids;
    for (const Case& c : cases) ids.push_back(c.id);
    ASSERT_TRUE(Bench(ids).Create()) << bench_->Object().error.GetCode();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TARNCapInfoRecord info{};
        ASSERT_TRUE(static_cast<IOvCapability*>(Cap(c.id))->GetCapInfo(&info));
        EXPECT_EQ(c.id, info.capId);
        EXPECT_EQ(c.type, info.capType);
        EXPECT_EQ(4u, info.visibility);
        EXPECT_EQ(c.operations, info.operations) << "the presets wait for the mode that selects them";
        EXPECT_STREQ(c.text, info.description);
    }
    EXPECT_TRUE(bench_->TakeEvents().empty());
    // Only the mode asks the camera while it starts.
    for (const DeviceCall& call : control_->calls) {
        // Only CallWrapper calls are judged: their code has to be the mode's read slot. Calls of
        // other kinds pass whatever their code.
        EXPECT_TRUE(call.code == GetSlotOf(kMode) || call.op != DeviceOp::CallWrapper) << call.code;
    }
}

// The camera reports one mode, 7, for all presets and the preset number separately. The capability
// merges the two into a single list value, 7 + preset - 1, and these reads check that mapping and
// what happens when either read fails.
TEST_F(WhiteBalance, TheModeShowsTheCamerasPresetByItsNumber) {
    ASSERT_TRUE(Bench({kMode}).Create()) << bench_->Object().error.GetCode();
    const std::vector<std::string> labels = Labels(Cap(kMode));
    ASSERT_EQ(15u, labels.size());
    // The presets fill entries 7 to 12, so preset 5 sits at 7 + 5 - 1 = 11.
    EXPECT_EQ("Preset 5", labels[11]);
    EXPECT_EQ("Preset 6", labels[12]);
    EXPECT_EQ("Color Temperature", labels[13]);
    EXPECT_EQ("Natural", labels[14]);

    struct Case {
        i32 mode;    // as the device control reports it
        i32 preset;  // the camera's preset number
        i32 value;
    };
    // Mode 7 with preset 4 gives 7 + 4 - 1 = 10. Preset numbers outside 1 to 6 fall back to 0, and
    // so does mode 15, since the list ends at 14. For other modes the preset number plays no part:
    // 13 stays 13 with preset 4.
    const Case cases[] = {
        {7, 4, 10}, {7, 1, 7}, {7, 6, 12}, {7, 0, 0}, {7, 7, 0}, {7, -1, 0}, {13, 4, 13}, {14, 2, 14}, {3, 2, 3},
        {15, 1, 0},  // not in the list
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << "/" << c.preset);
        cameraMode = c.mode;
        cameraPreset = c.preset;
        // This has to come first: it makes the capability read the camera, and the value checked
        // next is the one that read left behind.
        EXPECT_EQ(static_cast<u32>(c.value), CurrentIndex(Cap(kMode)));  // values and indexes coincide
        EXPECT_EQ(c.value, ValueOf(Cap(kMode)));
    }
    // The count runs on over all the cases above, so only the difference after one more read tells
    // anything.
    const int presetReads = control_->CallsTo(WrapperPosition::GetWBPresetNumber);
    // Mode 13 also becomes the stored entry that both failed reads below have to leave alone.
    cameraMode = 13;
    CurrentIndex(Cap(kMode));
    EXPECT_EQ(presetReads, control_->CallsTo(WrapperPosition::GetWBPresetNumber)) << "only the preset mode asks";

    // A mode the device control cannot translate, or a refused preset number: the read fails and the
    // entry stays.
    control_->Fail(GetSlotOf(kMode), kOvErrorKind_BadValue);
    TARNEnumRecord e{};
    EXPECT_EQ(kOvStep_Failed, Operate(Cap(kMode), kOvTARNCommand_CapGet, kOvTARNDataType_EnumPtr, Ptr(&e)));
    EXPECT_EQ(kOvErrorKind_BadValue, ErrorKind(Cap(kMode)));
    EXPECT_EQ(13, ValueOf(Cap(kMode)));
    // The mode read has to work again, so that the next failure can come only from the preset
    // number.
    control_->Succeed(GetSlotOf(kMode));
    cameraMode = 7;
    // The control's code 21 has to come back unchanged as the error kind.
    control_->Fail(WrapperPosition::GetWBPresetNumber, 21);
    EXPECT_EQ(kOvStep_Failed, Operate(Cap(kMode), kOvTARNCommand_CapGet, kOvTARNDataType_EnumPtr, Ptr(&e)));
    EXPECT_EQ(21u, ErrorKind(Cap(kMode)));
    EXPECT_EQ(13, ValueOf(Cap(kMode)));
}

// Choosing a preset takes two requests, the preset number and then the mode. The call log is
// compared as a whole, so an extra request or a swapped order fails as well.
TEST_F(WhiteBalance, APresetWritesItsNumberBeforeTheMode) {
    ASSERT_TRUE(Bench({kMode}).Create());
    QueryRef<IOvIDObserverSubject>(Cap(kMode), kOvIID_IDObserverSubject)->Attach(&counter_);
    struct Case {
        u32 value;
        i32 presetWritten;  // 0: none
    };
    // Value 12 is preset 12 - 6 = 6 and value 7 is preset 1; 13 and 0 are no presets and write the
    // mode alone. Neighbouring cases differ, so each one is a change and the observer hears of
    // four.
    for (const Case& c : {Case{12, 6}, Case{13, 0}, Case{7, 1}, Case{0, 0}}) {
        SCOPED_TRACE(c.value);
        control_->calls.clear();
        ASSERT_EQ(kOvStep_Done, SetIndex(kMode, c.value));
        std::vector<std::pair<u32, i32>> written;
        // Code and value are taken in the order of the calls. The mode slot receives the list
        // value itself, 12 for preset 6, not the 7 that the camera reports.
        for (const DeviceCall& call : control_->calls) written.emplace_back(call.code, call.record.value.current);
        std::vector<std::pair<u32, i32>> expected;
        if (c.presetWritten != 0) expected.emplace_back(Position(WrapperPosition::SetWBPresetNumber), c.presetWritten);
        expected.emplace_back(SetSlotOf(kMode), static_cast<i32>(c.value));
        EXPECT_EQ(expected, written);
    }
    EXPECT_EQ(4u, counter_.ids.size());

    // A refused mode after the number was taken: the entry goes back, the number stays written.
    control_->calls.clear();
    control_->Fail(SetSlotOf(kMode), 21);
    // Value 9 is preset 3, so a number is written before the mode is refused. The stored value
    // returns to 0, left by the last case above.
    EXPECT_EQ(kOvStep_Failed, SetIndex(kMode, 9));
    EXPECT_EQ(21u, ErrorKind(Cap(kMode)));
    EXPECT_EQ(0, ValueOf(Cap(kMode)));
    EXPECT_EQ(1, control_->CallsTo(WrapperPosition::SetWBPresetNumber));
    // The mode is still set to fail too; the zero count below shows that the set stops at the
    // number and never gets that far.
    control_->Fail(WrapperPosition::SetWBPresetNumber, 21);
    control_->calls.clear();
    EXPECT_EQ(kOvStep_Failed, SetIndex(kMode, 9));
    EXPECT_EQ(0, control_->CallsTo(SetSlotOf(kMode))) << "no mode without its number";
    // Neither failed set notified the observer, so the count is still that of the four successful
    // ones.
    EXPECT_EQ(4u, counter_.ids.size());

    // The camera reports a change: the mode is read again and its observers hear of a new value only.
    cameraMode = 7;
    cameraPreset = 3;
    // The pushed 12345 is not taken as the value: the mode is read from the camera, and 7 with
    // preset 3 gives 7 + 3 - 1 = 9.
    EXPECT_TRUE(Push(Cap(kMode), 12345));
    EXPECT_EQ(9, ValueOf(Cap(kMode)));
    EXPECT_EQ(5u, counter_.ids.size());
    // The camera's answers have not changed, so this second report produces no further notice.
    EXPECT_TRUE(Push(Cap(kMode)));
    EXPECT_EQ(5u, counter_.ids.size());
    EXPECT_TRUE(bench_->TakeEvents().empty());
    QueryRef<IOvIDObserverSubject>(Cap(kMode), kOvIID_IDObserverSubject)->Detach(&counter_);
}

// One availability rule governs these five capabilities, so they are counted together: at each
// stage either all five offer Set or none does.
TEST_F(WhiteBalance, ModeAndTunesFollowTheWhiteBalanceRule) {
    ASSERT_TRUE(Bench({kMode, kOvCapId_WBTuneShade, kOvCapId_WBTuneColorAdjust, kOvCapId_WBFluorescentType, kColorTemp})
                    .Create());
    const u32 ids[] = {kMode, kOvCapId_WBTuneShade, kOvCapId_WBTuneColorAdjust, kOvCapId_WBFluorescentType,
                       kColorTemp};
    auto settable = [&] {
        int n = 0;
        for (u32 id : ids) n += (Operations(Cap(id)) & kSet) != 0 ? 1 : 0;
        return n;
    };
    // True when each of the five reported exactly one availability change since the events were
    // last taken. Both lists are sorted, so the order among the capabilities does not matter,
    // while a duplicate still fails. Taking the events empties the list, so every change to be
    // checked needs its own call.
    auto operationEvents = [&] {
        Events expected;
        for (u32 id : ids) expected.emplace_back(kOvCapEvent_AvailabilityChanged, id);
        std::sort(expected.begin(), expected.end());
        Events got = bench_->TakeEvents();
        std::sort(got.begin(), got.end());
        return got == expected;
    };
    EXPECT_EQ(5, settable());
    bench_->Sibling(kOvCapId_SpotWBMode).Push(1);
    EXPECT_EQ(0, settable());
    EXPECT_TRUE(operationEvents());
    bench_->Sibling(kOvCapId_SpotWBMode).Push(0);
    EXPECT_TRUE(operationEvents());
    // Recording leaves them settable while the movie takes the still white balance (15).
    bench_->Sibling(kOvCapId_MovieWBMode).Push(15);
    bench_->Sibling(kOvCapId_MovRecInCardStatus).Push(1);
    EXPECT_EQ(5, settable());
    bench_->Sibling(kOvCapId_MovieWBMode).Push(14);
    EXPECT_EQ(0, settable());
    // Recording ends before the exposure mode changes, so that the exposure mode alone is what
    // withdraws Set.
    bench_->Sibling(kOvCapId_MovRecInCardStatus).Push(0);
    bench_->Sibling(kOvCapId_ExposureMode).Push(5);
    EXPECT_EQ(0, settable()) << "a read-only exposure mode";
    bench_->TakeEvents();

    // Refused Set; the colour temperature is still read.
    EXPECT_EQ(kOvStep_Failed, SetIndex(kColorTemp, 10));
    EXPECT_EQ(kOvErrorKind_NotPermitted, ErrorKind(Cap(kColorTemp)));
    u32 step = 0;
    GetRange(kColorTemp, &step);
    EXPECT_EQ(kOvStep_Done, step);
}

// The tunes share one behaviour on different ranges: they start from built-in values, read the
// camera when a get asks, write only real changes and take over values the camera pushes.
TEST_F(WhiteBalance, TunesAreWholeStepsReadOnlyWhenAHostAsks) {
    std::vector<u32> ids;
    for (const TuneCase& t : kTunes) ids.push_back(t.id);
    ASSERT_TRUE(Bench(ids).Create()) << bench_->Object().error.GetCode();
    EXPECT_TRUE(control_->calls.empty()) << "no camera read while starting";
    for (const TuneCase& t : kTunes) {
        SCOPED_TRACE(t.id);
        const COvCapRange& range = Range(t.id);
        EXPECT_EQ(0.0, range.Minimum());
        EXPECT_EQ(t.maximum, range.Maximum());
        EXPECT_EQ(t.steps, range.StepCount());
        EXPECT_EQ(t.start, range.Current());
        EXPECT_EQ(t.start, range.Default());

        // A get reads the camera: value and default as step indexes.
        control_->Answer(GetSlotOf(t.id), [&](DeviceValueRecord& r) {
            // A step is 1 wide and the range starts at 0, so value and index agree: 1224 - 3 =
            // 1221, which is also 1225 - 4.
            r.value.current = static_cast<i32>(t.maximum) - 3;
            r.value.defaultValue = static_cast<i32>(t.start);
        });
        u32 done = 0;
        const TARNRangeRecord r = GetRange(t.id, &done);
        EXPECT_EQ(kOvStep_Done, done);
        EXPECT_EQ(t.steps - 4, r.stepIndex);
        EXPECT_EQ(static_cast<u32>(t.start), r.defaultStepIndex);
        EXPECT_EQ(t.steps, r.stepCount);

        // A step index is the value; beyond the last step is kind 3.
        control_->calls.clear();
        // The last valid index is one less than the step count. It differs from the value just
        // read, so exactly one write follows.
        EXPECT_EQ(kOvStep_Done, SetIndex(t.id, t.steps - 1));
        ASSERT_EQ(1u, control_->calls.size());
        EXPECT_EQ(SetSlotOf(t.id), control_->calls[0].code);
        EXPECT_EQ(static_cast<i32>(t.steps - 1), control_->calls[0].record.value.current);
        EXPECT_EQ(kOvStep_Failed, SetIndex(t.id, t.steps));
        EXPECT_EQ(kOvErrorKind_BadValue, ErrorKind(Cap(t.id)));
        // This repeats the value already set. The log still holds one call afterwards, which
        // covers the refused index before it as well.
        EXPECT_EQ(kOvStep_Done, SetIndex(t.id, t.steps - 1));
        EXPECT_EQ(1u, control_->calls.size()) << "an unchanged value is not written";

        // The camera's report of the same value twice notifies once.
        OvRef<IOvTransFloat> pushed = QueryRef<IOvTransFloat>(Cap(t.id), kOvIID_TransFloat);
        QueryRef<IOvIDObserverSubject>(Cap(t.id), kOvIID_IDObserverSubject)->Attach(&counter_);
        // One counter serves all the tunes in turn, so the notices of the previous one are dropped
        // first.
        counter_.ids.clear();
        EXPECT_TRUE(pushed->UpdateFromDevice(5));
        EXPECT_TRUE(pushed->UpdateFromDevice(5));
        EXPECT_EQ((std::vector<u32>{t.id}), counter_.ids);
        EXPECT_EQ(5.0, range.Current());
        QueryRef<IOvIDObserverSubject>(Cap(t.id), kOvIID_IDObserverSubject)->Detach(&counter_);
    }
    // Changed values reach the attached observers only; no capability event is raised for them.
    EXPECT_TRUE(bench_->TakeEvents().empty());
}

// A fake mode is pushed from preset to preset here, so that the tunes' availability can be
// followed without any camera traffic.
TEST_F(WhiteBalance, APresetTuneIsSettableOnlyWhileItsModeSelectsItAndItIsNotProtected) {
    ASSERT_TRUE(Bench(std::vector<u32>(std::begin(kPresetTune), std::end(kPresetTune))).Create())
        << bench_->Object().error.GetCode();
    EXPECT_TRUE(control_->calls.empty());
    // One flag per preset tune in list order, so the place of the 1 tells which preset is
    // selected.
    auto settable = [&] {
        std::vector<int> out;
        for (u32 id : kPresetTune) out.push_back((Operations(Cap(id)) & kSet) != 0 ? 1 : 0);
        return out;
    };
    EXPECT_EQ((std::vector<int>{0, 0, 0, 0, 0, 0}), settable()) << "the mode is Auto";

    // Each preset's mode selects its tune alone; the change is reported as 267.
    auto& mode = bench_->Sibling(kMode);
    // Mode value 9 belongs to preset 9 - 6 = 3, at index 2. Only that tune changes, so only one
    // event is expected.
    mode.Push(9);
    EXPECT_EQ((std::vector<int>{0, 0, 1, 0, 0, 0}), settable());
    EXPECT_EQ((Events{{267, kOvCapId_WBTunePreset3}}), bench_->TakeEvents());
    mode.Push(7);
    EXPECT_EQ((std::vector<int>{1, 0, 0, 0, 0, 0}), settable());
    // Moving from preset 3 to preset 1 changes two tunes, one gaining Set and one losing it, and
    // each reports once.
    EXPECT_EQ((Events{{267, kOvCapId_WBTunePreset1}, {267, kOvCapId_WBTunePreset3}}), bench_->TakeEvents());

    // Protection, recording with a movie white balance of its own, spot white balance and a read-only
    // exposure mode each withdraw it.
    struct Case {
        u32 sibling;
        i32 value;
        i32 back;
        i32 settable;
    };
    // Value 12 selects preset 6, so all the cases below look at index 5.
    mode.Push(12);
    bench_->TakeEvents();
    // Two rows expect Set to stay: protecting preset 5 does not touch preset 6, and a movie white
    // balance of 15 keeps the tune settable during recording.
    const Case cases[] = {
        {kOvCapId_WBPresetProtect6, 1, 0, 0}, {kOvCapId_WBPresetProtect5, 1, 0, 1},
        {kOvCapId_SpotWBMode, 1, 0, 0},       {kOvCapId_MovRecInCardStatus, 1, 0, 0},
        {kOvCapId_ExposureMode, 5, 3, 0},     {kOvCapId_MovieWBMode, 15, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.sibling);
        // The movie white balance matters only while recording, so recording is started for that
        // row; otherwise its result would prove nothing.
        if (c.sibling == kOvCapId_MovieWBMode) bench_->Sibling(kOvCapId_MovRecInCardStatus).Push(1);
        bench_->Sibling(c.sibling).Push(c.value);
        EXPECT_EQ(c.settable, settable()[5]);
        bench_->Sibling(c.sibling).Push(c.back);
        // Recording ends before the final check, which is thus made with the siblings back at
        // rest.
        if (c.sibling == kOvCapId_MovieWBMode) bench_->Sibling(kOvCapId_MovRecInCardStatus).Push(0);
        EXPECT_EQ(1, settable()[5]);
    }
    bench_->Sibling(kOvCapId_WBPresetProtect6).Push(1);
    // Index 700 is accepted further down once the protection is lifted, so here the protection is
    // the reason for the refusal.
    EXPECT_EQ(kOvStep_Failed, SetIndex(kOvCapId_WBTunePreset6, 700));
    EXPECT_EQ(kOvErrorKind_NotPermitted, ErrorKind(Cap(kOvCapId_WBTunePreset6)));
    bench_->Sibling(kOvCapId_WBPresetProtect6).Push(0);
    control_->calls.clear();
    // 612 is still the stored value, so this set succeeds without a request and the single logged
    // call belongs to the 700 after it.
    EXPECT_EQ(kOvStep_Done, SetIndex(kOvCapId_WBTunePreset6, 612)) << "unchanged: nothing written";
    EXPECT_EQ(kOvStep_Done, SetIndex(kOvCapId_WBTunePreset6, 700));
    ASSERT_EQ(1u, control_->calls.size());
    EXPECT_EQ(SetSlotOf(kOvCapId_WBTunePreset6), control_->calls[0].code);
    EXPECT_EQ(700, control_->calls[0].record.value.current);
}

// The range counts in steps of 10 K while the camera may report any value between them. A get
// hands out both the truncated step index and the exact value, and a set works from the index
// alone.
TEST_F(WhiteBalance, TheColourTemperatureTruncatesItsStepsAndHandsOutValueAndDefault) {
    ASSERT_TRUE(Bench({kColorTemp}).Create());
    const COvCapRange& range = Range(kColorTemp);
    EXPECT_EQ(2500.0, range.Minimum());
    EXPECT_EQ(10000.0, range.Maximum());
    // (10000 - 2500) / 10 is 750 intervals, and counting both ends gives 751 steps.
    EXPECT_EQ(751u, range.StepCount());
    EXPECT_EQ(5000.0, range.Current());
    EXPECT_TRUE(control_->calls.empty());
    QueryRef<IOvIDObserverSubject>(Cap(kColorTemp), kOvIID_IDObserverSubject)->Attach(&counter_);

    struct Case {
        i32 camera;
        i32 cameraDefault;
        u32 step;
        u32 defaultStep;
    };
    // The index is (value - 2500) / 10 with the fraction dropped: 5009 gives 250.9, hence 250, and
    // a default of 9999 gives 749.9, hence 749. Rounding would give 251 and 750 instead.
    const Case cases[] = {{5005, 5000, 250, 250}, {5009, 6505, 250, 400}, {2500, 2509, 0, 0}, {10000, 9999, 750, 749},
                          {2000, 12000, 0, 750}};  // outside the range: the nearest step
    for (const Case& c : cases) {
        SCOPED_TRACE(c.camera);
        control_->Answer(GetSlotOf(kColorTemp), [&](DeviceValueRecord& r) {
            r.value.current = c.camera;
            r.value.defaultValue = c.cameraDefault;
        });
        TARNRangeRecord r{};
        // NaN equals nothing and -1 is in no case, so a field that the get leaves untouched fails
        // its comparison.
        r.value = std::nan("");
        r.defaultValue = -1;
        ASSERT_EQ(kOvStep_Done, Operate(Cap(kColorTemp), kOvTARNCommand_CapGet, kOvTARNDataType_RangePtr, Ptr(&r)));
        EXPECT_EQ(c.step, r.stepIndex);
        EXPECT_EQ(c.defaultStep, r.defaultStepIndex);
        // The exact value is not clamped even where the index is: a camera at 2000 gives step 0
        // and the value 2000.
        EXPECT_EQ(static_cast<double>(c.camera), r.value) << "the value is written";
        EXPECT_EQ(static_cast<double>(c.cameraDefault), r.defaultValue) << "the default is written";
        EXPECT_EQ(2500.0, r.minimum);
        EXPECT_EQ(10000.0, r.maximum);
        EXPECT_EQ(751u, r.stepCount);
    }
    // Notices follow the value and not the step: 5005 and 5009 share step 250 and still count as a
    // change.
    EXPECT_EQ(5u, counter_.ids.size()) << "each read changed the value";

    // Step 250 is 5000 K; 751 is beyond the steps; a float is no step.
    control_->Answer(GetSlotOf(kColorTemp), [](DeviceValueRecord& r) { r.value.current = 5005; });
    GetRange(kColorTemp);
    control_->calls.clear();
    TARNRangeRecord set{};
    // Only the index is filled in; the zero left in the value field has no effect on the 5000 that
    // is written.
    set.stepIndex = 250;
    EXPECT_EQ(kOvStep_Done, Operate(Cap(kColorTemp), kOvTARNCommand_CapSet, kOvTARNDataType_RangePtr, Ptr(&set)));
    ASSERT_EQ(1u, control_->calls.size());
    EXPECT_EQ(5000, control_->calls[0].record.value.current);
    EXPECT_EQ(kOvStep_Failed, SetIndex(kColorTemp, 751));
    EXPECT_EQ(kOvErrorKind_BadValue, ErrorKind(Cap(kColorTemp)));
    EXPECT_EQ(kOvStep_Failed, Operate(Cap(kColorTemp), kOvTARNCommand_CapSet, kOvTARNDataType_FloatPtr, Ptr(&set)));
    EXPECT_EQ(kOvErrorKind_WrongDataType, ErrorKind(Cap(kColorTemp)));
    EXPECT_EQ(kOvStep_Failed, Operate(Cap(kColorTemp), kOvTARNCommand_CapGet, kOvTARNDataType_Unsigned, 0));
    EXPECT_EQ(kOvErrorKind_WrongDataType, ErrorKind(Cap(kColorTemp)));

    // A refused read fails the get unless the camera's state is why (112).
    control_->Fail(GetSlotOf(kColorTemp), 21);
    u32 step = 0;
    GetRange(kColorTemp, &step);
    EXPECT_EQ(kOvStep_Failed, step);
    control_->Fail(GetSlotOf(kColorTemp), kOvErrorKind_DeviceStateRefused);
    const TARNRangeRecord kept = GetRange(kColorTemp, &step);
    EXPECT_EQ(kOvStep_Done, step);
    // The stored value comes from the last successful set, 2500 + 250 * 10, not from the camera's
    // earlier 5005.
    EXPECT_EQ(5000.0, kept.value);
    EXPECT_EQ(250u, kept.stepIndex);
    QueryRef<IOvIDObserverSubject>(Cap(kColorTemp), kOvIID_IDObserverSubject)->Detach(&counter_);
}

// A get asks the camera for the names one preset at a time and lays them out in fixed cells. The
// lengths the camera reports decide how much is copied, so the limits of a cell are tried from
// both sides.
TEST_F(WhiteBalance, PresetNamesAreReadIntoSixCellsWithinTheirBounds) {
    ASSERT_TRUE(Bench({kName}).Create());
    EXPECT_TRUE(control_->calls.empty()) << "nothing is read while starting";
    // A record without a buffer asks only for the layout: six names of 256 bytes each, which a
    // host needs to size its memory.
    TARNArrayRecord header{};
    ASSERT_EQ(kOvStep_Done, Operate(Cap(kName), kOvTARNCommand_CapGet, kOvTARNDataType_ArrayPtr, Ptr(&header)));
    EXPECT_EQ(kOvTARNArrayElement_Text, header.elementKind);
    EXPECT_EQ(6u, header.elementCount);
    EXPECT_EQ((std::vector<u32>{256, 6, 0}), (std::vector<u32>{header.dimension1, header.dimension2, header.dimension3}));
    EXPECT_EQ(256u, header.elementSize);
    EXPECT_EQ(8u, header.bitsPerElement);

    cameraNames[0] = "Studio light";  // 12 bytes
    // The longest name a cell can hold, as the last byte is needed for the NUL.
    cameraNames[5] = std::string(255, 'x');
    Cells cells;
    // A non-zero fill makes any byte that the get does not write show up in the zero checks below.
    std::memset(cells.bytes, 0x7F, sizeof cells.bytes);
    ASSERT_EQ(kOvStep_Done, GetNames(cells));
    EXPECT_STREQ("Studio light", cells.bytes[0]);
    // The rest of the cell is cleared, not just ended with one NUL, so nothing of the buffer's old
    // content remains behind a short name.
    for (u32 i = 12; i < kCell; ++i) ASSERT_EQ(0, cells.bytes[0][i]) << i;
    EXPECT_EQ(0, cells.bytes[1][0]);
    EXPECT_EQ(std::string(255, 'x'), std::string(cells.bytes[5]));
    // The requests go out in preset order, one for each number from 1 to 6.
    for (u32 preset = 1; preset <= 6; ++preset) {
        EXPECT_EQ(preset, Calls(PresetNameKey(WrapperPosition::GetWBPresetName))[preset - 1].value);
    }
    auto& names = *static_cast<COvCapWBPresetName*>(static_cast<IOvCapability*>(Cap(kName)));
    EXPECT_EQ("Studio light", names.StoredName(1));

    // A length the cell cannot hold, or none at all, is the camera's fault: kind 3, and nothing is
    // copied; the names read before it are kept.
    for (i32 length : {256, 100000, -1}) {
        SCOPED_TRACE(length);
        cameraNames[0] = "Daylight";
        control_->On(PresetNameKey(WrapperPosition::GetWBPresetName), [length](DeviceCall& call) {
            // Preset 1 answers properly and the fault begins at preset 2, so one get shows both
            // the name that is kept and the one that is refused.
            if (call.value == 1) {
                call.liveRecord->text.length = 8;
                std::memcpy(call.liveRecord->text.text, "Daylight", 8);
            } else {
                call.liveRecord->text.length = length;
            }
            return true;
        });
        EXPECT_EQ(kOvStep_Failed, GetNames(cells));
        EXPECT_EQ(kOvErrorKind_BadValue, ErrorKind(Cap(kName)));
        EXPECT_EQ("Daylight", names.StoredName(1));
        // Preset 2 was read as empty earlier, and the refused answer does not replace that.
        EXPECT_EQ("", names.StoredName(2));
    }
    control_->Fail(PresetNameKey(WrapperPosition::GetWBPresetName), 21);
    EXPECT_EQ(kOvStep_Failed, GetNames(cells));
    EXPECT_EQ(21u, ErrorKind(Cap(kName)));
}

// A set compares each cell with the name stored at the last read, over 36 characters padded with
// blanks, and sends only those that differ. It works through the presets in order and stops at the
// first refusal, so earlier names may already be written.
TEST_F(WhiteBalance, PresetNamesWriteOnlyWhatChangedPaddedToThirtySixCharacters) {
    ASSERT_TRUE(Bench({kName}).Create());
    const std::string padded = "Preset name";  // as a camera keeps it: 36 characters
    for (std::string& name : cameraNames) name = padded + std::string(36 - padded.size(), ' ');
    Cells cells;
    ASSERT_EQ(kOvStep_Done, GetNames(cells));
    // Returns the preset number and text of each name sent since the last use, then empties the
    // log, so every check stands for one set alone. The text is taken by its length, which brings
    // the padding blanks into the comparison.
    auto written = [&] {
        std::vector<std::pair<u64, std::string>> out;
        for (const DeviceCall& c : Calls(PresetNameKey(WrapperPosition::SetWBPresetName))) {
            out.emplace_back(c.value, std::string(c.record.text.text, static_cast<std::size_t>(c.record.text.length)));
        }
        control_->calls.clear();
        return out;
    };
    using Writes = std::vector<std::pair<u64, std::string>>;

    // The host hands back what it read, with only preset 3 changed.
    Cells edit = cells;
    // Eight characters and 28 blanks make up the 36 that are sent.
    edit.Put(3, "Tungsten");
    ASSERT_EQ(kOvStep_Done, SetNames(edit));
    EXPECT_EQ((Writes{{3, "Tungsten" + std::string(28, ' ')}}), written());
    // Names unchanged in their first 36 characters are not written: a host's name without the
    // padding differs from the camera's padded one.
    edit = cells;
    // Neither name is sent: 11 characters padded to 36 equal the stored name, and of the 51
    // characters for preset 2 only the first 36 count.
    edit.Put(1, padded);
    edit.Put(2, padded + std::string(40, ' '));
    ASSERT_EQ(kOvStep_Done, SetNames(edit));
    // Preset 3 was written above, yet its old name in this copy still counts as unchanged, since
    // the comparison uses what was last read and not what was last sent.
    EXPECT_EQ((Writes{}), written()) << "the stored names change only when read";
    edit.Put(4, std::string(40, 'L'));
    ASSERT_EQ(kOvStep_Done, SetNames(edit));
    EXPECT_EQ((Writes{{4, std::string(36, 'L')}}), written()) << "cut to 36";

    // A cell without a NUL ends at its own end: the name is not read on into the next cell, nor past
    // the last one.
    edit = cells;
    // Filling whole cells removes the NUL from two neighbours and from the last cell of the
    // buffer, so both ways of running over are covered.
    std::memset(edit.bytes[4], 'A', kCell);
    std::memset(edit.bytes[5], 'B', kCell);
    ASSERT_EQ(kOvStep_Done, SetNames(edit));
    EXPECT_EQ((Writes{{5, std::string(36, 'A')}, {6, std::string(36, 'B')}}), written());

    // Refused characters, each before any request for its preset; the presets before stay written.
    for (char bad : {'|', '\\', '^', '`', '~', '\x1F', '\x80'}) {
        SCOPED_TRACE(static_cast<int>(bad));
        edit = cells;
        // Preset 1 gets a valid change so that the set has something to write before it meets the
        // bad character in preset 2.
        edit.Put(1, "Window light");
        edit.Put(2, std::string("North ") + bad);
        EXPECT_EQ(kOvStep_Failed, SetNames(edit));
        EXPECT_EQ(kOvErrorKind_BadValue, ErrorKind(Cap(kName)));
        EXPECT_EQ((Writes{{1, "Window light" + std::string(24, ' ')}}), written());
    }
    edit = cells;
    // Accepted characters, among them neighbours of the refused ones. The name has 34 characters,
    // so none of them is lost in the cut to 36.
    edit.Put(1, " !\"#$%&'()*+,-./09:;<=>?@AZ[]_az{}");
    ASSERT_EQ(kOvStep_Done, SetNames(edit));
    EXPECT_EQ(1u, written().size());

    // A protected preset refuses a changed name with kind 1 and stops the write; unchanged, it is
    // passed over.
    bench_->Sibling(kOvCapId_WBPresetProtect5).Push(1);
    edit = cells;
    edit.Put(2, "Flash A");
    edit.Put(5, "Flash B");
    edit.Put(6, "Flash C");
    EXPECT_EQ(kOvStep_Failed, SetNames(edit));
    EXPECT_EQ(kOvErrorKind_NotPermitted, ErrorKind(Cap(kName)));
    EXPECT_EQ((Writes{{2, "Flash A" + std::string(29, ' ')}}), written());
    edit = cells;
    edit.Put(6, "Flash C");
    ASSERT_EQ(kOvStep_Done, SetNames(edit));
    EXPECT_EQ((Writes{{6, "Flash C" + std::string(29, ' ')}}), written());

    // The camera refuses a name; a buffer of the wrong size is refused before anything is written.
    control_->Fail(PresetNameKey(WrapperPosition::SetWBPresetName), 21);
    EXPECT_EQ(kOvStep_Failed, SetNames(edit));
    EXPECT_EQ(21u, ErrorKind(Cap(kName)));
    control_->Succeed(PresetNameKey(WrapperPosition::SetWBPresetName));
    // Empties the log, so that the last check speaks only for the set with the wrong buffer.
    written();
    TARNArrayRecord small = edit.Record();
    // Five cells where the layout has six.
    small.elementCount = 5;
    EXPECT_EQ(kOvStep_Failed, Operate(Cap(kName), kOvTARNCommand_CapSet, kOvTARNDataType_ArrayPtr, Ptr(&small)));
    EXPECT_EQ(kOvErrorKind_SizeMismatch, ErrorKind(Cap(kName)));
    EXPECT_TRUE(written().empty());

    // Set follows recording, spot white balance and the exposure mode.
    EXPECT_NE(0u, Operations(Cap(kName)) & kSet);
    bench_->TakeEvents();
    bench_->Sibling(kOvCapId_ExposureMode).Push(5);
    EXPECT_EQ(0u, Operations(Cap(kName)) & kSet);
    bench_->Sibling(kOvCapId_ExposureMode).Push(3);
    bench_->Sibling(kOvCapId_MovRecInCardStatus).Push(1);
    EXPECT_EQ(0u, Operations(Cap(kName)) & kSet);
    // Three changes, three events: withdrawn by exposure mode 5, given back by 3, withdrawn again
    // by recording.
    EXPECT_EQ((Events{{267, kName}, {267, kName}, {267, kName}}), bench_->TakeEvents());
}

// This number is only a selection for the host: get and set both work on the stored entry, which
// the empty call log confirms.
TEST_F(WhiteBalance, ThePresetNumberIsASelectionKeptInTheModule) {
    ASSERT_TRUE(Bench({kNumber}).Create());
    EXPECT_EQ((std::vector<std::string>{"Preset 1", "Preset 2", "Preset 3", "Preset 4", "Preset 5", "Preset 6"}),
              Labels(Cap(kNumber)));
    TARNEnumRecord e{};
    ASSERT_EQ(kOvStep_Done, Operate(Cap(kNumber), kOvTARNCommand_CapGet, kOvTARNDataType_EnumPtr, Ptr(&e)));
    EXPECT_EQ(0u, e.currentIndex);
    EXPECT_EQ(0u, e.defaultIndex);
    // Indexes start at 0 and preset numbers at 1, so index 4 stores the value 5.
    ASSERT_EQ(kOvStep_Done, SetIndex(kNumber, 4));
    EXPECT_EQ(5, ValueOf(Cap(kNumber)));
    EXPECT_EQ(4u, CurrentIndex(Cap(kNumber)));
    // Six entries end at index 5, so 6 is the first one refused.
    EXPECT_EQ(kOvStep_Failed, SetIndex(kNumber, 6));
    EXPECT_EQ(kOvErrorKind_BadValue, ErrorKind(Cap(kNumber)));
    EXPECT_TRUE(control_->calls.empty()) << "the camera is never asked";

    // Spot white balance withdraws Set, reported as 4; nothing else does.
    bench_->Sibling(kOvCapId_MovRecInCardStatus).Push(1);
    EXPECT_NE(0u, Operations(Cap(kNumber)) & kSet);
    bench_->Sibling(kOvCapId_SpotWBMode).Push(1);
    EXPECT_EQ(0u, Operations(Cap(kNumber)) & kSet);
    // A single event proves that the recording pushed before it changed nothing for this
    // capability.
    EXPECT_EQ((Events{{4, kNumber}}), bench_->TakeEvents());
    // Index 1 is a valid entry, so only the withdrawn Set can be the reason for this refusal.
    EXPECT_EQ(kOvStep_Failed, SetIndex(kNumber, 1));
    EXPECT_EQ(kOvErrorKind_NotPermitted, ErrorKind(Cap(kNumber)));
}

}  // namespace
}  // namespace ov::proptest
