// Camlet's white balance, scene mode and white-balance presets on the scripted device control: every
// class as its id builds it, the preset mode read and written through its number, "Measure" under HDR,
// when the settings may be set, the gains of the selected preset and the preset data's bounds.
#include <string>

#include "CamletSettingTest.h"
#include "contracts/CapabilityIds.h"
#include "contracts/ErrorKinds.h"
#include "contracts/TarnRecords.h"
#include "framework/interfaces/IOvTransGeneric.h"

namespace ov::curlew::proptest {
namespace {

using Texts = std::vector<std::string>;

constexpr u32 kWBMode = kOvCapId_WBMode;
TEST_F(CamletSettingTest, EveryClassIsBuiltByItsIdAndDescribesItself) {
    // In exposure mode 1 with ISO control on and the shutter time on its automatic value, every
    // class keeps its first operations but the scene mode, which has no Set outside mode 14.
    const CapInfoRow rows[] = {
        {kOvCapId_Sensitivity, kOvTARNCapType_Enum, 4, 14, "Sensitivity"},
        {kOvCapId_ISOAutoShutterTime, kOvTARNCapType_Unsigned, 4, 22, "ISO Auto Shutter Time"},
        {kOvCapId_ISOAutoHiLimit, kOvTARNCapType_Unsigned, 4, 22, "ISO Auto Hi Limit"},
        {kOvCapId_ISOAutoShutterTimeAutoValue, kOvTARNCapType_Range, 4, 6, "ISO Auto Shutter Time Auto Value"},
        {kOvCapId_WBMode, kOvTARNCapType_Enum, 4, 14, "White Balance Mode"},
        {kOvCapId_WBTuneAuto, kOvTARNCapType_Range, 4, 6, "Auto"},
        {kOvCapId_WBTuneIncandescent, kOvTARNCapType_Range, 4, 6, "Incandescent"},
        {kOvCapId_WBTuneFluorescent, kOvTARNCapType_Range, 4, 6, "Fluorescent"},
        {kOvCapId_WBTuneSunny, kOvTARNCapType_Range, 4, 6, "Sunny"},
        {kOvCapId_WBTuneFlash, kOvTARNCapType_Range, 4, 6, "Flash"},
        {kOvCapId_WBTuneShade, kOvTARNCapType_Range, 4, 6, "Shade"},
        {kOvCapId_WBTuneCloudy, kOvTARNCapType_Range, 4, 6, "Cloudy"},
        {kOvCapId_SceneMode, kOvTARNCapType_Unsigned, 4, 0x16 & ~kOvTARNCapOperation_Set, "Scene Mode"},
        {kOvCapId_WBPresetNumber, kOvTARNCapType_Enum, 4, 14, "White Balance Preset Number"},
        {kOvCapId_WBGainRed, kOvTARNCapType_Range, 4, 2, "White Balance Gain Red"},
        {kOvCapId_WBGainBlue, kOvTARNCapType_Range, 4, 2, "White Balance Gain Blue"},
        {kOvCapId_WBPresetData, kOvTARNCapType_Generic, 4, 4, "White balance Preset Data"},
        {kOvCapId_WBFluorescentType, kOvTARNCapType_Unsigned, 4, 22, "WB Fluorescent Type"},
    };
    // The shutter time has to be automatic, 32, or the auto value would lack its Set and its row
    // of operations would not match.
    control_->Answer(WrapperPosition::GetISOAutoShutterTime, [](ov::DeviceValueRecord& r) { r.value.current = 32; });
    g_siblingStartValues = {{kOvCapId_ExposureMode, 1}, {kOvCapId_IsoControl, 1}};
    bench_ = std::make_unique<PropertyBench>(control_, 7);
    // One bench carries every class, so the siblings are the union of what the classes look at.
    // The exposure mode 1 and the ISO control set above satisfy the ISO limits at the same time as
    // the white-balance settings.
    bench_->WithEvents().WithSiblings({kOvCapId_ExposureMode, kOvCapId_EffectMode, kOvCapId_MovRecInCardStatus,
                                       kOvCapId_HDRMode});
    bench_->WithBooleanSibling(kOvCapId_InfoDisplayErrStatus).WithBooleanSibling(kOvCapId_IsoControl);
    for (const CapInfoRow& row : rows) WithCamletClass(*bench_, row.id);
    ASSERT_TRUE(bench_->Create()) << bench_->Object().error.GetCode();
    for (const CapInfoRow& row : rows) ExpectCapInfo(Cap(row.id), row);
}

// The mode and the preset number are two separate answers of the scripted camera, and the property
// combines them into one value. Both fields are read at each request, so a test assigns the pair
// and then pushes or creates. Writes do not change them.
class WBModeTest : public CamletSettingTest {
protected:
    void SetUp() override {
        CamletSettingTest::SetUp();
        control_->Answer(WrapperPosition::GetWBMode, [this](ov::DeviceValueRecord& r) { r.value.current = cameraMode; });
        control_->Answer(WrapperPosition::GetWBPresetNumber,
                         [this](ov::DeviceValueRecord& r) { r.value.current = cameraPreset; });
    }
    PropertyBench& ModeBench() {
        return Bench({kWBMode}, {kOvCapId_ExposureMode, kOvCapId_MovRecInCardStatus, kOvCapId_HDRMode},
                     {kOvCapId_InfoDisplayErrStatus});
    }
    IOvUnknown* Mode() { return Cap(kWBMode); }

    i32 cameraMode = 0;
    i32 cameraPreset = 0;
};

TEST_F(WBModeTest, ThePresetModeReadsAsItsNumberSaysAndAModeOutsideTheListAsAuto) {
    struct Case {
        i32 mode;
        i32 preset;
        i32 value;
    };
    // Mode 7 is the camera's preset mode: number 0 reads as 13, "Measure", and number 1 as 14,
    // "Use Photo". Number 2 has no entry and falls back to 0, "Auto", as do the unlisted modes 9
    // and -1. In mode 3 the number is ignored, so {3, 1} stays 3.
    const Case cases[] = {{7, 0, 13}, {7, 1, 14}, {7, 2, 0}, {3, 1, 3}, {9, 0, 0}, {-1, 0, 0}};
    ASSERT_TRUE(ModeBench().Create());
    EXPECT_EQ((Texts{"Auto", "Incandescent", "Fluorescent", "Sunny", "Flash", "Shade", "Cloudy", "Measure", "Use Photo"}),
              Labels(Mode()));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " preset " << c.preset);
        cameraMode = c.mode;
        cameraPreset = c.preset;
        // Unlike an unlisted sensitivity, an unlisted mode does not fail the read: the push must
        // succeed in every row, the fallback rows included.
        ASSERT_TRUE(Push(Mode()));
        EXPECT_EQ(c.value, ValueOf(Mode()));
    }
}

TEST_F(WBModeTest, AMeasuredModeWritesItsPresetNumberFirstAndARefusedNumberStopsTheWrite) {
    ASSERT_TRUE(ModeBench().Create());
    control_->calls.clear();
    ASSERT_EQ(kOvStep_Done, SetIndex(Mode(), 8));  // "Use Photo"
    // The number goes first, so that the camera already has the right preset when the mode
    // changes. In the other order it would for a moment use whichever preset was selected before.
    EXPECT_EQ((std::vector<u16>{Position(WrapperPosition::SetWBPresetNumber), Position(WrapperPosition::SetWBMode)}),
              WrapperCalls());
    EXPECT_EQ((std::vector<i32>{1}), Written(WrapperPosition::SetWBPresetNumber));
    // What is written here is the module's 14, while a read answers the camera's 7. Reading and
    // writing are thus not mirror images at this level, and a changed translation on one side must
    // not be copied blindly to the other.
    EXPECT_EQ((std::vector<i32>{14}), Written(WrapperPosition::SetWBMode));

    control_->calls.clear();
    ASSERT_EQ(kOvStep_Done, SetIndex(Mode(), 7));  // "Measure"
    EXPECT_EQ((std::vector<i32>{0}), Written(WrapperPosition::SetWBPresetNumber));
    EXPECT_EQ((std::vector<i32>{13}), Written(WrapperPosition::SetWBMode));

    control_->calls.clear();
    // The refusal of the first of the two writes must end the set. The mode is not sent, and the
    // value stays at the 13 of the last accepted write although the scripted camera's own mode is
    // still 0.
    control_->Fail(WrapperPosition::SetWBPresetNumber, kOvErrorKind_BadValue);
    EXPECT_EQ(kOvStep_Failed, SetIndex(Mode(), 8));
    EXPECT_TRUE(Written(WrapperPosition::SetWBMode).empty());
    EXPECT_EQ(13, ValueOf(Mode()));
}

TEST_F(WBModeTest, WithHdrOnMeasureStaysOnlyWhileItIsTheValue) {
    const Texts withoutMeasure = {"Auto", "Incandescent", "Fluorescent", "Sunny", "Flash", "Shade", "Cloudy", "Use Photo"};
    // HDR goes on while the value is Auto: "Measure" goes, event 4.
    ASSERT_TRUE(ModeBench().Create());
    bench_->TakeEvents();
    // The value is "Auto", so nothing holds "Measure" in the list. It goes at once, leaving eight
    // entries, and the host learns of it through event 4.
    bench_->Sibling(kOvCapId_HDRMode).Push(1);
    EXPECT_EQ(withoutMeasure, Labels(Mode()));
    EXPECT_EQ((Events{{4, kWBMode}}), EventsOf(bench_->TakeEvents(), kWBMode));
    bench_.reset();

    // HDR goes on while the value is "Measure": it stays until another mode is chosen.
    cameraMode = 7;
    cameraPreset = 0;
    ASSERT_TRUE(ModeBench().Create());
    bench_->Sibling(kOvCapId_HDRMode).Push(1);
    EXPECT_EQ("Measure", Labels(Mode())[7]);
    bench_->TakeEvents();
    // The index is still that of the nine-entry list, in which "Use Photo" is 8. Choosing it frees
    // "Measure" to be dropped, which moves "Use Photo" to 7.
    ASSERT_EQ(kOvStep_Done, SetIndex(Mode(), 8));  // "Use Photo"
    // The scripted camera does not take writes by itself. If the number stayed 0, a later read
    // would yield 13 again and bring "Measure" back as the value.
    cameraPreset = 1;  // as the camera took it
    EXPECT_EQ(withoutMeasure, Labels(Mode()));
    EXPECT_EQ((Events{{4, kWBMode}}), EventsOf(bench_->TakeEvents(), kWBMode));
    // The entry after the dropped one is still the value.
    EXPECT_EQ(14, ValueOf(Mode()));
    // The index has to be found again after the list shrinks. An index kept at 8 would point
    // beyond the eight remaining entries, whose last is 7.
    EXPECT_EQ(7u, CurrentIndex(Mode()));
}

// The settings whose Set follows a row of conditions, each in a state that allows and one that refuses.
TEST_F(CamletSettingTest, EachWhiteBalanceSettingIsSettableOnlyUnderItsConditions) {
    struct Case {
        const char* name;
        i32 mode;
        i32 recording;
        i32 displayError;
        bool wbMode;
        bool tunes;  // and the fluorescent type
        bool scene;
        bool presetData;
    };
    // Mode 14 exchanges the permissions: the scene mode gains its Set, while the mode and the
    // tunes lose theirs. Recording status 1 refuses everything, but status 2 refuses the scene
    // mode and leaves the preset data settable. A display error affects the white-balance mode and
    // none of the others.
    const Case cases[] = {
        {"manual", 1, 0, 0, true, true, false, true},
        {"scene exposure", 14, 0, 0, false, false, true, true},
        {"scene exposure, recording status 2", 14, 2, 0, false, false, false, true},
        {"manual, recording", 3, 1, 0, false, false, false, false},
        {"manual, display error", 0, 0, 1, false, true, false, true},
    };
    const u32 tunes[] = {kOvCapId_WBTuneAuto, kOvCapId_WBTuneIncandescent, kOvCapId_WBTuneFluorescent,
                         kOvCapId_WBTuneSunny, kOvCapId_WBTuneFlash, kOvCapId_WBTuneShade, kOvCapId_WBTuneCloudy,
                         kOvCapId_WBFluorescentType};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_siblingStartValues = {{kOvCapId_ExposureMode, c.mode}, {kOvCapId_MovRecInCardStatus, c.recording},
                                {kOvCapId_InfoDisplayErrStatus, c.displayError}};
        bench_ = std::make_unique<PropertyBench>(control_, 7);
        // The gains are present as plain siblings here, not as the classes under test, because the
        // preset data is built with them beside it. The HDR mode is there for the white-balance
        // mode.
        bench_->WithEvents().WithSiblings({kOvCapId_ExposureMode, kOvCapId_MovRecInCardStatus, kOvCapId_HDRMode,
                                           kOvCapId_WBGainRed, kOvCapId_WBGainBlue});
        bench_->WithBooleanSibling(kOvCapId_InfoDisplayErrStatus);
        for (u32 id : tunes) WithCamletClass(*bench_, id);
        for (u32 id : {kWBMode, kOvCapId_SceneMode, kOvCapId_WBPresetData}) WithCamletClass(*bench_, id);
        ASSERT_TRUE(bench_->Create()) << bench_->Object().error.GetCode();
        EXPECT_EQ(c.wbMode, Settable(kWBMode));
        // Eight properties share one column, the seven tunes and the fluorescent type. The id is
        // printed in hex so that a failure shows which of them differs.
        for (u32 id : tunes) EXPECT_EQ(c.tunes, Settable(id)) << std::hex << id;
        EXPECT_EQ(c.scene, Settable(kOvCapId_SceneMode));
        EXPECT_EQ(c.presetData, Settable(kOvCapId_WBPresetData));
        bench_.reset();
    }
}

TEST_F(CamletSettingTest, ASettingTellsAChangeOfItsSetAsEvent267) {
    bench_ = std::make_unique<PropertyBench>(control_, 7);
    bench_->WithEvents().WithSiblings(
        {kOvCapId_ExposureMode, kOvCapId_MovRecInCardStatus, kOvCapId_WBGainRed, kOvCapId_WBGainBlue});
    for (u32 id : {kOvCapId_WBTuneSunny, kOvCapId_SceneMode, kOvCapId_WBPresetData}) WithCamletClass(*bench_, id);
    ASSERT_TRUE(bench_->Create());
    bench_->TakeEvents();
    // The scene mode has no Set before or after this push, since the exposure mode is not 14, so
    // it sends nothing. An event belongs to a change of the Set operation, not to each change of a
    // sibling.
    bench_->Sibling(kOvCapId_MovRecInCardStatus).Push(1);
    EXPECT_EQ((Events{{267, kOvCapId_WBTuneSunny}, {267, kOvCapId_WBPresetData}}), bench_->TakeEvents());
    // Two conditions cross here. The tune is already refused by the recording and is now refused
    // by the mode too, and the scene mode meets its mode but not the end of the recording. No
    // result changes, so no event may appear.
    bench_->Sibling(kOvCapId_ExposureMode).Push(14);
    EXPECT_TRUE(bench_->TakeEvents().empty()) << "the scene mode waits for the recording to end";
    bench_->Sibling(kOvCapId_MovRecInCardStatus).Push(0);
    // With the recording over, the scene mode and the preset data gain their Set. The tune does
    // not, because mode 14 still refuses it, and so it stays silent.
    const Events events = bench_->TakeEvents();
    EXPECT_EQ((Events{{267, kOvCapId_SceneMode}}), EventsOf(events, kOvCapId_SceneMode));
    EXPECT_EQ((Events{{267, kOvCapId_WBPresetData}}), EventsOf(events, kOvCapId_WBPresetData));
    EXPECT_TRUE(EventsOf(events, kOvCapId_WBTuneSunny).empty());
}

// The gains and the preset number that selects whose gains they read.
class WBGainTest : public CamletSettingTest {
protected:
    void SetUp() override {
        CamletSettingTest::SetUp();
        // The request names the preset in param1: 1 gets the second set of words, and any other
        // number gets the first. The two differ in the red half of the current word alone, which
        // shows whose gains were read.
        control_->Answer(WrapperPosition::GetWBGain, [this](ov::DeviceValueRecord& r) {
            const Words& w = r.param1 == 1 ? preset1 : preset0;
            r.value.current = static_cast<i32>(w.current);
            r.value.defaultValue = static_cast<i32>(w.defaultValue);
            r.value.minimum = static_cast<i32>(w.minimum);
            r.value.maximum = static_cast<i32>(w.maximum);
        });
    }
    PropertyBench& GainBench() {
        return Bench({kOvCapId_WBPresetNumber, kOvCapId_WBGainRed, kOvCapId_WBGainBlue}, {});
    }
    // Each word packs two gains, red in the upper 16 bits and blue in the lower. The minimum,
    // maximum and default are packed like the current value, so 0x07FF07FF allows 2047 for either
    // colour.
    struct Words {
        u32 current, defaultValue, minimum, maximum;
    };
    Words preset0{0x01000100, 0x01000100, 0, 0x07FF07FF};
    Words preset1{0x01800100, 0x01000100, 0, 0x07FF07FF};
};

TEST_F(WBGainTest, TheGainsAreTheHalvesOfTheSelectedPresetsWords) {
    ASSERT_TRUE(GainBench().Create()) << bench_->Object().error.GetCode();
    // The gains start without asking the camera; the first read waits for a preset number to be
    // chosen. A read during creation would add camera traffic that the host has not asked for.
    EXPECT_TRUE(Sent(WrapperPosition::GetWBGain).empty()) << "no camera access at Initialize";

    control_->calls.clear();
    ASSERT_EQ(kOvStep_Done, SetIndex(Cap(kOvCapId_WBPresetNumber), 1));
    EXPECT_EQ(1u, CurrentIndex(Cap(kOvCapId_WBPresetNumber)));
    EXPECT_EQ(1, ValueOf(Cap(kOvCapId_WBPresetNumber)));
    // Every read of a gain has to name the chosen preset. Selecting it is local to the module: the
    // loop after this one allows no call other than the gain reads, so the camera's own preset
    // number is left alone.
    for (const ov::DeviceValueRecord& r : Sent(WrapperPosition::GetWBGain)) EXPECT_EQ(1, r.param1);
    for (const auto& call : control_->calls) {
        EXPECT_EQ(call.code, Position(WrapperPosition::GetWBGain)) << "the number itself never reaches the camera";
    }

    // A range of steps answers step indexes: a step is 1/256.
    const TARNRangeRecord red = RangeOf(Cap(kOvCapId_WBGainRed));
    const TARNRangeRecord blue = RangeOf(Cap(kOvCapId_WBGainBlue));
    EXPECT_DOUBLE_EQ(1.5, RealOf(Cap(kOvCapId_WBGainRed)));
    EXPECT_DOUBLE_EQ(1.0, RealOf(Cap(kOvCapId_WBGainBlue)));
    EXPECT_EQ(384u, red.stepIndex);
    EXPECT_EQ(256u, blue.stepIndex);
    for (const TARNRangeRecord& r : {red, blue}) {
        EXPECT_DOUBLE_EQ(0.0, r.minimum);
        EXPECT_DOUBLE_EQ(2047 / 256.0, r.maximum);
        EXPECT_EQ(2048u, r.stepCount);
        EXPECT_EQ(256u, r.defaultStepIndex);
    }
}

TEST_F(WBGainTest, ANewGainIsToldAsEvent6AndAPushedWordIsItsHalf) {
    ASSERT_TRUE(GainBench().Create());
    bench_->TakeEvents();
    // Preset 1's red gain differs from the initial 1.0, its blue gain does not.
    ASSERT_EQ(kOvStep_Done, SetIndex(Cap(kOvCapId_WBPresetNumber), 1));
    EXPECT_EQ((Events{{6, kOvCapId_WBGainRed}}), EventsOf(bench_->TakeEvents(), kOvCapId_WBGainRed));
    EXPECT_TRUE(EventsOf(bench_->TakeEvents(), kOvCapId_WBGainBlue).empty());

    Watch(kOvCapId_WBGainBlue);
    // The notice brings the whole word, of which blue takes the lower half: 0x0300 is 768, and
    // 768/256 is 3.0. Taking the upper half 0x0200 by mistake would give 2.0.
    ASSERT_TRUE(PushReal(Cap(kOvCapId_WBGainBlue), 0x02000300));
    EXPECT_DOUBLE_EQ(3.0, RealOf(Cap(kOvCapId_WBGainBlue)));
    EXPECT_EQ((std::vector<u32>{kOvCapId_WBGainBlue}), notices_.ids);

    // A refused read fails the notice with the device control's error.
    control_->Fail(WrapperPosition::GetWBGain, kOvErrorKind_BadValue);
    // A notice about the preset number makes the gain read again. When that read is refused, the
    // notice has to return false and leave the error on the gain, so that the old number does not
    // pass as the new preset's.
    EXPECT_FALSE(Notice(Cap(kOvCapId_WBGainRed), kOvCapId_WBPresetNumber));
    EXPECT_EQ(kOvErrorKind_BadValue, ErrorKind(Cap(kOvCapId_WBGainRed)));
}

class WBPresetDataTest : public CamletSettingTest {
protected:
    PropertyBench& DataBench() {
        return Bench({kOvCapId_WBPresetData}, {kOvCapId_MovRecInCardStatus, kOvCapId_WBGainRed, kOvCapId_WBGainBlue});
    }
    // The record lives just for the call and points at the fixture's block. The size is given
    // separately from the vector's length, so a test can claim any size up to 13441 without
    // pointing outside the memory.
    u32 SetPreset(u32 gains, u32 size) {
        TARNWBPresetDataRecord record{0, gains, size, 0, HostAddress(block.data())};
        return Operate(Cap(kOvCapId_WBPresetData), kOvTARNCommand_CapSet, kOvTARNDataType_GenericPtr, Ptr(&record));
    }
    // One byte more than the largest accepted block, so that the case just over the bound is still
    // backed by real memory.
    std::vector<u8> block = std::vector<u8>(13441, 0x11);
};

TEST_F(WBPresetDataTest, GainsAndSizeBeyondTheCamerasBoundsAreRefusedWithKind3) {
    struct Case {
        u32 gains;
        u32 size;
        bool sent;
    };
    // The rows lie on both sides of each bound. In 0x07FF0800 the lower half is 2048, one more
    // than the 2047 allowed, and 13441 is one byte too long. Zero gains with an empty block are
    // valid and are still sent.
    const Case cases[] = {
        {0x07FF07FF, 13440, true}, {0x07FF0800, 100, false}, {0x01000100, 13441, false}, {0, 0, true},
    };
    ASSERT_TRUE(DataBench().Create());
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.gains << " " << std::dec << c.size);
        control_->calls.clear();
        const u32 step = SetPreset(c.gains, c.size);
        const auto sent = Sent(WrapperPosition::SetWBPresetData);
        if (!c.sent) {
            EXPECT_EQ(kOvStep_Failed, step);
            EXPECT_EQ(kOvErrorKind_BadValue, ErrorKind(Cap(kOvCapId_WBPresetData)));
            // The bounds are checked before the device control is called, so a refused record must
            // leave no request behind, not merely an error.
            EXPECT_TRUE(sent.empty());
            continue;
        }
        EXPECT_EQ(kOvStep_Done, step);
        ASSERT_EQ(1u, sent.size());
        EXPECT_EQ(static_cast<i32>(c.gains), sent[0].param1);
        EXPECT_EQ(static_cast<i32>(c.size), sent[0].data.length);
        // The same address has to arrive: the host's buffer is handed on to the device control
        // without a copy, so it must remain valid for the whole set.
        EXPECT_EQ(block.data(), sent[0].data.data);
    }
}

TEST_F(WBPresetDataTest, OnlySetIsPermittedAndOnlyWithItsOwnRecordType) {
    ASSERT_TRUE(DataBench().Create());
    TARNWBPresetDataRecord record{};
    // Get is refused because the property's operations consist of Set alone, even though the data
    // type is the right one. The next call has the operation right and the type wrong, and must
    // give a different error kind.
    EXPECT_EQ(kOvStep_Failed,
              Operate(Cap(kOvCapId_WBPresetData), kOvTARNCommand_CapGet, kOvTARNDataType_GenericPtr, Ptr(&record)));
    EXPECT_EQ(kOvErrorKind_NotPermitted, ErrorKind(Cap(kOvCapId_WBPresetData)));
    EXPECT_EQ(kOvStep_Failed,
              Operate(Cap(kOvCapId_WBPresetData), kOvTARNCommand_CapSet, kOvTARNDataType_Unsigned, Ptr(&record)));
    EXPECT_EQ(kOvErrorKind_WrongDataType, ErrorKind(Cap(kOvCapId_WBPresetData)));

    // A camera that refuses the block: the set fails, and the stored record is the one before.
    control_->Fail(WrapperPosition::SetWBPresetData, kOvErrorKind_BadValue);
    // Gains and size are within the bounds, so the record gets as far as the camera and is refused
    // there. The stored record may be replaced only after the camera accepts, hence gains of 0
    // below instead of 0x01000100.
    EXPECT_EQ(kOvStep_Failed, SetPreset(0x01000100, 10));
    TARNWBPresetDataRecord stored{};
    u32 length = sizeof stored;
    ASSERT_TRUE(QueryRef<IOvTransGeneric>(Cap(kOvCapId_WBPresetData), kOvIID_TransGeneric)->GetData(&stored, &length));
    EXPECT_EQ(0u, stored.gains);
}

}  // namespace
}  // namespace ov::curlew::proptest
