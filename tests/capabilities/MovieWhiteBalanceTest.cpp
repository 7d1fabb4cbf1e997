// The movie white-balance classes on the scripted device control: the mode's list with "Same as photo
// settings" offered by the recording, its presets and write order, the automatic type's refusal, the
// preset number kept in the module, the reset command, the tunes' ranges and rule (blocked while
// recording only with the still setting in force), the colour temperature's steps, the preset tunes
// by mode and protection, and the preset names (only changed names written, protection, the camera's
// name length bounded by the request).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "PropertyFixture.h"
#include "PresetNameCells.h"
#include "ScriptedCamera.h"
#include "capabilities/whitebalance/WBPresets.h"
#include "contracts/CapabilityIds.h"
#include "contracts/ErrorKinds.h"
#include "framework/capability/CapabilityEvents.h"

namespace ov::proptest {
namespace {

using Events = std::vector<std::pair<u32, u32>>;
using testsupport::DeviceCall;
using testsupport::DeviceKey;
using testsupport::DeviceOp;

// These ids are the keys for everything below: GetSlotOf and SetSlotOf turn one into the camera
// property to script or count, ClassIdOf into the class to build, and Cap into the built object.
constexpr u32 kMode = kOvCapId_MovieWBMode;
constexpr u32 kRec = kOvCapId_MovRecInCardStatus;
constexpr u32 kSpot = kOvCapId_SpotWBMode;
constexpr u32 kName = kOvCapId_MovieWBPresetName;
constexpr u32 kNumber = kOvCapId_MovieWBPresetNumber;
constexpr u32 kColorTemp = kOvCapId_MovieWBTuneColorTempEx;
constexpr u32 kReset = kOvCapId_MovieResetWBMode;
constexpr u32 kSet = kOvTARNCapOperation_Set;
constexpr u32 kCell = COvCapWBPresetName::kCellSize;
// A mode value, not a list index. In the full list of 15 labels its entry is the last one, at
// index 14.
constexpr i32 kSameAsPhoto = 15;

// Indexed from zero while presets count from one, so kProtect[3] guards preset 4.
constexpr u32 kProtect[] = {kOvCapId_MovieWBPresetProtect1, kOvCapId_MovieWBPresetProtect2,
                            kOvCapId_MovieWBPresetProtect3, kOvCapId_MovieWBPresetProtect4,
                            kOvCapId_MovieWBPresetProtect5, kOvCapId_MovieWBPresetProtect6};
// Same offset as kProtect: kPresetTune[2] belongs to preset 3, which is in force while the mode
// reads 9, because a preset's mode is its number plus 6.
constexpr u32 kPresetTune[] = {kOvCapId_MovieWBTunePreset1, kOvCapId_MovieWBTunePreset2,
                               kOvCapId_MovieWBTunePreset3, kOvCapId_MovieWBTunePreset4,
                               kOvCapId_MovieWBTunePreset5, kOvCapId_MovieWBTunePreset6};
// The ranges that share the movie white-balance rule and the range body.
struct TuneCase {
    u32 id;
    // Also the last valid step index, because these ranges start at 0 and step by 1: index 1224
    // writes 1224, and 1225 is refused.
    double maximum;
};
constexpr TuneCase kTunes[] = {
    {kOvCapId_MovieWBTuneAuto, 1224},     {kOvCapId_MovieWBTuneIncandescent, 1224},
    {kOvCapId_MovieWBTuneNatural, 1224},  {kOvCapId_MovieWBTuneFluorescent, 1224},
    {kOvCapId_MovieWBTuneSunny, 1224},    {kOvCapId_MovieWBTuneCloudy, 1224},
    {kOvCapId_MovieWBTuneShade, 1224},    {kOvCapId_MovieWBTuneColorAdjust, 48},
};

// Preset names travel through the preset wrapper operation and not through a get or set slot, so
// they need a key built from the operation and the position. The preset number, 1 to 6, arrives
// separately as the call's value.
DeviceKey PresetNameKey(WrapperPosition position) {
    return DeviceKey(DeviceOp::CallPresetWrapper, static_cast<u16>(position));
}

class MovieWhiteBalance : public ScriptedBenchTest {
protected:
    // The answers capture the fixture and look at its fields when the camera is called. A test can
    // therefore change cameraMode, cameraPreset or a name after Create, and the next read sees the
    // new value without scripting the control again.
    void SetUp() override {
        ScriptedBenchTest::SetUp();
        control_->Answer(GetSlotOf(kMode), [this](DeviceValueRecord& r) { r.value.current = cameraMode; });
        control_->Answer(Position(WrapperPosition::GetMovieWBPresetNumber),
                         [this](DeviceValueRecord& r) { r.value.current = cameraPreset; });
        control_->On(PresetNameKey(WrapperPosition::GetMovieWBPresetName), [this](DeviceCall& call) {
            const std::string& name = cameraNames[call.value - 1];
            // The claimed length is kept apart from the bytes copied, so a test can make the
            // camera claim 69 characters for a name that is shorter. Zero counts as a claim too; a
            // negative nameLength falls back to the real size.
            call.liveRecord->text.length = nameLength >= 0 ? nameLength : static_cast<i32>(name.size());
            // The copy is bounded by the cell size whatever length is claimed, and no terminator
            // is added, so a reader has to rely on the length field.
            std::memcpy(call.liveRecord->text.text, name.data(), std::min<std::size_t>(name.size(), kCell));
            return true;
        });
        // Accepts the write without storing it. cameraNames keeps its old text, so a later read
        // returns the names from before the write unless the test changes them itself.
        control_->On(PresetNameKey(WrapperPosition::SetMovieWBPresetName), [](DeviceCall&) { return true; });
    }

    // The classes asked for, with fakes for the siblings they bind; the mode is a fake unless asked for.
    PropertyBench& Bench(const std::vector<u32>& classes) {
        // Replaces the bench of an earlier call. Create is left to the test, so that camera
        // answers can be scripted first and a failure can be reported with its error code.
        bench_ = std::make_unique<PropertyBench>(control_, 7);
        bench_->WithEvents().WithSiblings({kRec, kSpot, kOvCapId_ExposureMode});
        for (u32 id : {kOvCapId_UserMode1, kOvCapId_UserMode2, kOvCapId_UserMode3}) bench_->WithSiblings({id});
        // A capability is either built for real or faked, not both. A protection that the test
        // asks for is left out here and added with the classes below; the others become fakes that
        // the test can push values into.
        for (u32 id : kProtect) {
            if (std::find(classes.begin(), classes.end(), id) == classes.end()) bench_->WithSiblings({id});
        }
        // Tests that ask for the real mode steer it through cameraMode and Push on the object; the
        // others push values straight into Sibling(kMode).
        if (std::find(classes.begin(), classes.end(), kMode) == classes.end()) bench_->WithSiblings({kMode});
        for (u32 id : classes) bench_->With(ClassIdOf(id), id);
        return *bench_;
    }
    std::vector<DeviceCall> Calls(DeviceKey key) { return CallsOf(*control_, key); }
    using Cells = PresetNameCells;
    // Both name helpers go through Cap(kName), so they need a bench that was built with that
    // class.
    u32 SetNames(Cells& cells) { return SetPresetNames(Cap(kName), cells); }
    u32 GetNames(Cells& cells) { return GetPresetNames(Cap(kName), cells); }

    i32 cameraMode = 0;
    i32 cameraPreset = 1;
    i32 nameLength = -1;  // the length the camera claims; -1: the name's own
    std::string cameraNames[6];
};

TEST_F(MovieWhiteBalance, EveryClassIsBuiltByTheFactoryAndDescribesItself) {
    constexpr u32 kEnum = kOvTARNCapType_Enum;
    constexpr u32 kRange = kOvTARNCapType_Range;
    constexpr u32 kUnsigned = kOvTARNCapType_Unsigned;
    const CapInfoRow rows[] = {
        {kMode, kEnum, 4, 14, "Movie White Balance Mode"},
        {kOvCapId_MovieWBAutoType, kUnsigned, 4, 22, "Movie WB Auto Type"},
        {kOvCapId_MovieWBFluorescentType, kUnsigned, 4, 22, "Movie WB Fluorescent Type"},
        {kNumber, kEnum, 4, 14, "White Balance Preset Number"},
        {kReset, kOvTARNCapType_Process, 4, 1, "Movie Reset WBMode"},
        {kOvCapId_MovieWBTuneAuto, kRange, 4, 6, "Movie WB Tune Auto"},
        {kOvCapId_MovieWBTuneIncandescent, kRange, 4, 6, "Movie WB Tune Incandesent"},
        {kOvCapId_MovieWBTuneNatural, kRange, 4, 6, "MovieWBTuneNatural"},
        {kOvCapId_MovieWBTuneFluorescent, kRange, 4, 6, "Movie WB Fluorescent"},
        {kOvCapId_MovieWBTuneSunny, kRange, 4, 6, "Movie WB Tune Sunny"},
        {kOvCapId_MovieWBTuneCloudy, kRange, 4, 6, "Movie WB Tune Cloudy"},
        {kOvCapId_MovieWBTuneShade, kRange, 4, 6, "Movie WB Tune Shade"},
        {kColorTemp, kRange, 4, 6, "Movie WBTune Color Temp Ex"},
        {kOvCapId_MovieWBTuneColorAdjust, kRange, 4, 6, "Movie WB Tune Color Adjustment"},
        {kOvCapId_MovieWBTunePreset1, kRange, 4, 2, "Movie WB Tune Preset1"},
        {kOvCapId_MovieWBTunePreset6, kRange, 4, 2, "Movie WB Tune Preset6"},
        {kOvCapId_MovieWBPresetProtect1, kUnsigned, 4, 22, "Movie WBPreset Protect1"},
        {kOvCapId_MovieWBPresetProtect6, kUnsigned, 4, 22, "Movie WBPreset Protect6"},
        {kName, kOvTARNCapType_Array, 4, 14, "WB Preset Name"},
    };
    std::vector<u32> ids;
    for (const CapInfoRow& row : rows) ids.push_back(row.id);
    // The table checks presets 1 and 6 of the tunes and protections. The four in between are added
    // here so that they are at least built, and with them no protection is left as a fake.
    for (u32 id : {kPresetTune[1], kPresetTune[2], kPresetTune[3], kPresetTune[4], kProtect[1], kProtect[2],
                   kProtect[3], kProtect[4]}) {
        ids.push_back(id);
    }
    ASSERT_TRUE(Bench(ids).Create()) << bench_->Object().error.GetCode();
    for (const CapInfoRow& row : rows) ExpectCapInfo(Cap(row.id), row);
    const TARNRangeRecord temperature = RangeOf(Cap(kColorTemp));
    EXPECT_EQ(2500, temperature.minimum);
    EXPECT_EQ(10000, temperature.maximum);
    // Both ends count: (10000 - 2500) / 10 = 750 steps, which gives 751 positions with indices 0
    // to 750.
    EXPECT_EQ(751u, temperature.stepCount);
    EXPECT_EQ(612, RealOf(Cap(kOvCapId_MovieWBTuneAuto))) << "the middle of 0 to 1224 before the first read";
    EXPECT_EQ(24, RealOf(Cap(kOvCapId_MovieWBTuneColorAdjust)));
}

TEST_F(MovieWhiteBalance, TheModeOffersSameAsPhotoWhileItIsInForceDuringARecording) {
    // Set before Create, so the mode meets 15 on its first read and the list starts out with the
    // extra entry.
    cameraMode = kSameAsPhoto;
    ASSERT_TRUE(Bench({kMode}).Create()) << bench_->Object().error.GetCode();
    IOvUnknown* mode = Cap(kMode);
    const std::vector<std::string> labels = Labels(mode);
    ASSERT_EQ(15u, labels.size());
    // An entry's index is one less than its mode here: preset 6 is mode 12 at index 11, and 15
    // sits at index 14.
    EXPECT_EQ("Preset 6", labels[11]);
    EXPECT_EQ("Same as photo settings", labels.back());
    EXPECT_EQ(14u, CurrentIndex(mode));
    EXPECT_NE(0u, Operations(mode) & kSet);
    // Drops the events raised so far. Each comparison below expects exactly the events of its own
    // step, so the queue has to be emptied in between.
    bench_->TakeEvents();

    // Recording with 15 in force: still offered, not settable.
    bench_->Sibling(kRec).Push(1);
    EXPECT_EQ(15u, Labels(mode).size());
    EXPECT_EQ(0u, Operations(mode) & kSet);
    // The list keeps its 15 entries and just the Set operation goes, so the change is reported as
    // availability and not as a new description.
    EXPECT_EQ((Events{{kOvCapEvent_AvailabilityChanged, kMode}}), EventsOf(bench_->TakeEvents(), kMode));

    // The camera leaves 15 during the recording: gone from the list, Set back.
    cameraMode = 3;
    // The pushed 999 is not used as a mode. The report makes the object read the camera again, and
    // there it finds 3.
    ASSERT_TRUE(Push(mode, 999));
    EXPECT_EQ(14u, Labels(mode).size());
    EXPECT_NE(0u, Operations(mode) & kSet);
    // Two things change at once, the list shrinks to 14 and Set returns, yet a single description
    // event is expected for both.
    EXPECT_EQ((Events{{kOvCapEvent_DescriptionChanged, kMode}}), EventsOf(bench_->TakeEvents(), kMode));

    // The recording ends: offered again, and the default again.
    bench_->Sibling(kRec).Push(0);
    // The camera still reports 3, so the entry comes back because the recording ended and not
    // because 15 is in force.
    EXPECT_EQ(15u, Labels(mode).size());
    EXPECT_EQ((Events{{kOvCapEvent_DescriptionChanged, kMode}}), EventsOf(bench_->TakeEvents(), kMode));
    EXPECT_EQ(14u, bench_->As<COvCapEnumPackedString>(kMode)->DefaultIndex()) << "the entry of 15";
}

TEST_F(MovieWhiteBalance, TheModeReadsAndWritesPresetsByTheirNumber) {
    // The camera has one mode value for its presets and a second property for which preset it is.
    // The object joins them: mode 7 with number 4 reads as 6 + 4 = 10.
    cameraMode = 7;
    cameraPreset = 4;
    ASSERT_TRUE(Bench({kMode}).Create()) << bench_->Object().error.GetCode();
    EXPECT_EQ(10, ValueOf(Cap(kMode))) << "the camera's preset 4 is mode 10";

    // Any report makes it read both properties again, whatever it carried.
    control_->calls.clear();
    // Outside 1 to 6, so adding 6 would give 15, the value of "Same as photo settings". The number
    // has to be checked before it is turned into a mode.
    cameraPreset = 9;
    ASSERT_TRUE(Push(Cap(kMode), 10));
    EXPECT_EQ(1, control_->CallsTo(GetSlotOf(kMode)));
    EXPECT_EQ(1, control_->CallsTo(Position(WrapperPosition::GetMovieWBPresetNumber)));
    EXPECT_EQ(0, ValueOf(Cap(kMode))) << "an unknown preset number reads as Auto";

    control_->calls.clear();
    ASSERT_EQ(kOvStep_Done, SetIndex(Cap(kMode), 11));  // mode 12, preset 6
    ASSERT_EQ(2u, control_->calls.size());
    // The preset number goes out before the mode, and the positions in the call list hold that
    // order. Index 11 is mode 12, so the number is 12 - 6 = 6, and the mode is then written as 12
    // and not as the 7 that the camera reports.
    EXPECT_EQ(Position(WrapperPosition::SetMovieWBPresetNumber), control_->calls[0].code);
    EXPECT_EQ(6, control_->calls[0].record.value.current);
    EXPECT_EQ(SetSlotOf(kMode), control_->calls[1].code);
    EXPECT_EQ(12, control_->calls[1].record.value.current);
}

TEST_F(MovieWhiteBalance, TheTypesTheNumberAndTheResetCommand) {
    control_->Answer(GetSlotOf(kOvCapId_MovieWBAutoType), [](DeviceValueRecord& r) { r.value.current = 2; });
    ASSERT_TRUE(Bench({kOvCapId_MovieWBAutoType, kOvCapId_MovieWBFluorescentType, kNumber, kReset}).Create())
        << bench_->Object().error.GetCode();
    IOvUnknown* autoType = Cap(kOvCapId_MovieWBAutoType);
    u32 value = 0;
    // Loads the camera's 2 first, so there is a known value to compare with after the refused set.
    ASSERT_EQ(kOvStep_Done, Operate(autoType, kOvTARNCommand_CapGet, kOvTARNDataType_UnsignedPtr, Ptr(&value)));
    control_->calls.clear();
    EXPECT_EQ(kOvStep_Failed, Operate(autoType, kOvTARNCommand_CapSet, kOvTARNDataType_Unsigned, 0));
    EXPECT_EQ(kOvErrorKind_BadValue, ErrorKind(autoType));
    EXPECT_EQ(2, ValueOf(autoType)) << "the refused value is not kept";
    EXPECT_TRUE(control_->calls.empty());
    EXPECT_EQ(kOvStep_Done, Operate(Cap(kOvCapId_MovieWBFluorescentType), kOvTARNCommand_CapSet,
                                    kOvTARNDataType_Unsigned, 0))
        << "the fluorescent type takes any value";

    // The preset number stays in the module.
    control_->calls.clear();
    // The list starts at 1, so index 2 is preset 3. The scripted camera would answer 1 for this
    // property, so reading 3 back with no calls made shows that the value comes from the object.
    ASSERT_EQ(kOvStep_Done, SetIndex(Cap(kNumber), 2));
    EXPECT_EQ(3, ValueOf(Cap(kNumber)));
    EXPECT_EQ(2u, CurrentIndex(Cap(kNumber)));
    EXPECT_TRUE(control_->calls.empty());
    bench_->TakeEvents();

    // Spot white balance: the number, the types and the command all step back.
    bench_->Sibling(kSpot).Push(1);
    const Events events = bench_->TakeEvents();
    for (u32 id : {kOvCapId_MovieWBAutoType, kOvCapId_MovieWBFluorescentType, kNumber, kReset}) {
        EXPECT_EQ((Events{{kOvCapEvent_AvailabilityChanged, id}}), EventsOf(events, id)) << id;
    }
    EXPECT_EQ(0u, Operations(Cap(kNumber)) & kSet);
    EXPECT_EQ(0x24u, DescriptionOf(Cap(kReset)).visibility);
    // A blocked command fails as not permitted, unlike the bad value of the automatic type: the
    // state forbids it, not the argument.
    EXPECT_EQ(kOvStep_Failed, Operate(Cap(kReset), kOvTARNCommand_CapStart, 0, 0));
    EXPECT_EQ(kOvErrorKind_NotPermitted, ErrorKind(Cap(kReset)));
    bench_->Sibling(kSpot).Push(0);
    EXPECT_EQ(kOvStep_Done, Operate(Cap(kReset), kOvTARNCommand_CapStart, 0, 0));
    // The calls were last cleared before both starts, so a count of one also shows that the
    // refused start sent nothing.
    EXPECT_EQ(1, control_->CallsTo(CameraCommand::MovieResetWBMode));
    // The reset command is a process: it can be started but holds no value to get.
    EXPECT_EQ(kOvStep_Failed, Operate(Cap(kReset), kOvTARNCommand_CapGet, 0, 0));
}

TEST_F(MovieWhiteBalance, TunesAreRangesBlockedWhileRecordingOnlyWithTheStillSetting) {
    // Kept out of kTunes because its steps are not 1 to 1 and it reports a block with a different
    // event. It joins the list for the shared recording rule at the end.
    std::vector<u32> ids{kColorTemp};
    for (const TuneCase& t : kTunes) ids.push_back(t.id);
    ASSERT_TRUE(Bench(ids).Create()) << bench_->Object().error.GetCode();
    for (const TuneCase& t : kTunes) {
        SCOPED_TRACE(t.id);
        control_->calls.clear();
        EXPECT_EQ(kOvStep_Done, SetIndex(Cap(t.id), static_cast<u32>(t.maximum)));
        // Checked before back() is used below, so the call list is known not to be empty. The
        // value is also examined before the out-of-range attempt that follows.
        ASSERT_EQ(1, control_->CallsTo(SetSlotOf(t.id)));
        EXPECT_EQ(static_cast<i32>(t.maximum), control_->calls.back().record.value.current);
        EXPECT_EQ(kOvStep_Failed, SetIndex(Cap(t.id), static_cast<u32>(t.maximum) + 1));
        EXPECT_EQ(kOvErrorKind_BadValue, ErrorKind(Cap(t.id)));
    }
    bench_->TakeEvents();

    // Recording alone does not block them; with "Same as photo settings" it does. The colour
    // temperature says so as 4, the others as 267.
    bench_->Sibling(kRec).Push(1);
    // No event at all from the recording. The block needs two conditions, and the mode pushed next
    // supplies the second one.
    EXPECT_TRUE(bench_->TakeEvents().empty());
    bench_->Sibling(kMode).Push(kSameAsPhoto);
    const Events events = bench_->TakeEvents();
    for (u32 id : ids) {
        EXPECT_EQ(0u, Operations(Cap(id)) & kSet) << id;
        const u32 event = id == kColorTemp ? kOvCapEvent_DescriptionChanged : kOvCapEvent_AvailabilityChanged;
        EXPECT_EQ((Events{{event, id}}), EventsOf(events, id)) << id;
    }
}

TEST_F(MovieWhiteBalance, TheColourTemperatureStepsByTenKelvinAndTruncatesItsIndex) {
    // Half a step on purpose: (5005 - 2500) / 10 = 250.5, where truncating and rounding give
    // different indices.
    i32 kelvin = 5005;
    control_->Answer(GetSlotOf(kColorTemp), [&](DeviceValueRecord& r) {
        r.value.current = kelvin;
        r.value.defaultValue = 5000;
    });
    ASSERT_TRUE(Bench({kColorTemp}).Create()) << bench_->Object().error.GetCode();
    EXPECT_EQ(250u, RangeOf(Cap(kColorTemp)).stepIndex) << "5005 K is step 250, not the nearest 251";
    kelvin = 5000;
    control_->calls.clear();
    EXPECT_EQ(kOvStep_Done, SetIndex(Cap(kColorTemp), 300));
    ASSERT_EQ(1, control_->CallsTo(SetSlotOf(kColorTemp)));
    // 2500 + 300 * 10 = 5500. The last index is 750, for 10000 K, so 751 below is the first one
    // refused.
    EXPECT_EQ(5500, control_->calls.back().record.value.current);
    EXPECT_EQ(kOvStep_Failed, SetIndex(Cap(kColorTemp), 751));
    EXPECT_EQ(kOvErrorKind_BadValue, ErrorKind(Cap(kColorTemp)));
}

TEST_F(MovieWhiteBalance, APresetTuneIsSettableOnlyWhileItsModeIsInForceAndUnprotected) {
    ASSERT_TRUE(Bench({kPresetTune[2], kOvCapId_MovieWBTuneAuto}).Create()) << bench_->Object().error.GetCode();
    IOvUnknown* preset3 = Cap(kPresetTune[2]);
    EXPECT_EQ(0u, Operations(preset3) & kSet);
    // Mode 9 is preset 3 (9 - 6), the preset of the tune under test. No protection has been pushed
    // yet, so the mode alone turns Set on.
    bench_->Sibling(kMode).Push(9);
    EXPECT_NE(0u, Operations(preset3) & kSet);
    EXPECT_EQ((Events{{kOvCapEvent_AvailabilityChanged, kPresetTune[2]}}),
              EventsOf(bench_->TakeEvents(), kPresetTune[2]));
    bench_->Sibling(kProtect[2]).Push(1);
    EXPECT_EQ(0u, Operations(preset3) & kSet);
    bench_->Sibling(kProtect[2]).Push(0);
    bench_->Sibling(kProtect[1]).Push(1);
    EXPECT_NE(0u, Operations(preset3) & kSet) << "another preset's protection does not matter";
    // Mode 8 is preset 2. Preset 3 is still unprotected at this point, so the loss of Set comes
    // from the mode.
    bench_->Sibling(kMode).Push(8);
    EXPECT_EQ(0u, Operations(preset3) & kSet);

    // A camera report reaches a light-source tune at once, a preset tune only at its next get.
    NoticeCounter counter;
    // The subject is handed the address of a local counter, so it must be detached before the test
    // ends.
    QueryRef<IOvIDObserverSubject>(Cap(kOvCapId_MovieWBTuneAuto), kOvIID_IDObserverSubject)->Attach(&counter);
    ASSERT_TRUE(PushReal(Cap(kOvCapId_MovieWBTuneAuto), 700));
    EXPECT_EQ(700, RealOf(Cap(kOvCapId_MovieWBTuneAuto)));
    EXPECT_EQ(1u, counter.ids.size());
    // The push is accepted, yet the tune keeps 612, the value it started with. Success here does
    // not mean that the value was taken.
    ASSERT_TRUE(PushReal(preset3, 700));
    EXPECT_EQ(612, RealOf(preset3));
    QueryRef<IOvIDObserverSubject>(Cap(kOvCapId_MovieWBTuneAuto), kOvIID_IDObserverSubject)->Detach(&counter);
}

TEST_F(MovieWhiteBalance, PresetNamesWriteOnlyChangedUnprotectedNamesPadded) {
    for (int i = 0; i < 6; ++i) cameraNames[i] = std::string("PRESET ") + char('1' + i);
    // Padded to the full 36 characters, the form in which names are written, so an untouched name
    // compares as unchanged after the read.
    for (std::string& name : cameraNames) name.resize(36, ' ');
    ASSERT_TRUE(Bench({kName}).Create()) << bench_->Object().error.GetCode();
    Cells cells;
    // This read comes before the first write because it supplies the names that later writes are
    // compared with.
    ASSERT_EQ(kOvStep_Done, GetNames(cells));
    EXPECT_EQ(cameraNames[3], std::string(cells.bytes[3]));

    // Only name 2 changed: one request, padded to 36.
    const DeviceKey set = PresetNameKey(WrapperPosition::SetMovieWBPresetName);
    // Put counts presets from one, so this is cameraNames[1]. "STUDIO" has 6 characters and goes
    // out with 30 spaces after it.
    cells.Put(2, "STUDIO");
    ASSERT_EQ(kOvStep_Done, SetNames(cells));
    std::vector<DeviceCall> sent = Calls(set);
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ(2u, sent[0].value);
    EXPECT_EQ(36, sent[0].record.text.length);
    EXPECT_EQ(std::string("STUDIO") + std::string(30, ' '), std::string(sent[0].record.text.text, 36));

    // Preset 4 protected: 2 still goes out (it comes first), 4 is refused with kind 1.
    control_->calls.clear();
    bench_->Sibling(kProtect[3]).Push(1);
    // The cells still hold "STUDIO" for name 2. Writing does not refresh the names compared with,
    // so 2 counts as changed again and is sent before the loop reaches the protected 4.
    cells.Put(4, "LAMP");
    ASSERT_EQ(kOvStep_Failed, SetNames(cells));
    EXPECT_EQ(kOvErrorKind_NotPermitted, ErrorKind(Cap(kName)));
    sent = Calls(set);
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ(2u, sent[0].value) << "a write leaves the names it compares with as last read";

    // A character the camera refuses stops that element and the rest.
    control_->calls.clear();
    bench_->Sibling(kProtect[3]).Push(0);
    // Names 2 and 4 return to their last read text and no longer count as changed, which makes 3
    // the first name to be looked at. "LATER" is a valid name behind it, so an empty call list
    // shows that the loop ended at the refusal.
    cells.Put(2, cameraNames[1]);
    cells.Put(4, cameraNames[3]);
    cells.Put(3, "A|B");
    cells.Put(5, "LATER");
    EXPECT_EQ(kOvStep_Failed, SetNames(cells));
    EXPECT_EQ(kOvErrorKind_BadValue, ErrorKind(Cap(kName)));
    EXPECT_TRUE(Calls(set).empty());

    // A length beyond the request's 68 characters is refused, not copied; 68 itself is taken.
    cameraNames[0] = std::string(68, 'N');
    // The claimed length applies to all six names. 68 is the largest accepted length, and 69 tests
    // the first value beyond it.
    nameLength = 68;
    EXPECT_EQ(kOvStep_Done, GetNames(cells));
    nameLength = 69;
    // A fresh set of cells, because the earlier ones already hold names. The first byte still
    // being 0 shows that the refused read copied nothing into it.
    Cells untouched;
    EXPECT_EQ(kOvStep_Failed, GetNames(untouched));
    EXPECT_EQ(kOvErrorKind_BadValue, ErrorKind(Cap(kName)));
    EXPECT_EQ(0, untouched.bytes[0][0]);
}

TEST_F(MovieWhiteBalance, ProtectionRefusesSetWhileRecording) {
    control_->Answer(GetSlotOf(kProtect[0]), [](DeviceValueRecord& r) { r.value.current = 1; });
    ASSERT_TRUE(Bench({kProtect[0]}).Create()) << bench_->Object().error.GetCode();
    EXPECT_EQ(1, ValueOf(Cap(kProtect[0])));
    // The protection being on does not lock its own switch; otherwise a protected preset could not
    // be released. Just the recording takes Set away.
    EXPECT_NE(0u, Operations(Cap(kProtect[0])) & kSet);
    bench_->Sibling(kRec).Push(1);
    EXPECT_EQ(0u, Operations(Cap(kProtect[0])) & kSet);
    EXPECT_EQ((Events{{kOvCapEvent_AvailabilityChanged, kProtect[0]}}), EventsOf(bench_->TakeEvents(), kProtect[0]));
}

}  // namespace
}  // namespace ov::proptest
