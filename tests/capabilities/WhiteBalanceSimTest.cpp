// The white-balance classes on the real device control over the simulated camera: the preset mode
// and its number as the camera keeps them, the tune of the selected preset, the tunes and the colour
// temperature, and preset names written only where they changed.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "PropertyFixture.h"
#include "ScriptedCamera.h"
#include "contracts/CapabilityIds.h"
#include "contracts/PtpCodes.h"
#include "devicecontrol/plover/COvRM5DeviceControl.h"
#include "framework/capability/CapabilityEvents.h"
#include "tests/support/CameraControls.h"
#include "tests/support/SimCameraTest.h"

namespace ov::proptest {
namespace {

using Events = std::vector<std::pair<u32, u32>>;

constexpr u32 kMode = kOvCapId_WBMode;
constexpr u32 kPreset3Tune = kOvCapId_WBTunePreset3;
constexpr u32 kSunny = kOvCapId_WBTuneSunny;
constexpr u32 kColorTemp = kOvCapId_WBTuneColorTempEx;
constexpr u32 kName = kOvCapId_WBPresetName;

// The camera's white-balance properties and its codes for the preset and colour-temperature modes.
constexpr u16 kPtpWhiteBalance = ptp::dpc::kWhiteBalance;
constexpr u16 kPtpPresetNumber = ptp::dpc::kWBPresetNumber;
constexpr u16 kPtpPreset3Tune = ptp::dpc::kWBTunePreset3;
constexpr u16 kPtpSunny = ptp::dpc::kWBTuneSunny;
constexpr u16 kPtpColorTemp = ptp::dpc::kWBTuneColorTempEx;
constexpr u16 kPtpPresetNames[] = {ptp::dpc::kWBPresetName1, ptp::dpc::kWBPresetName2, ptp::dpc::kWBPresetName3,
                                   ptp::dpc::kWBPresetName4, ptp::dpc::kWBPresetName5, ptp::dpc::kWBPresetName6};
// The camera has a single mode for its presets and keeps the chosen number in another property,
// while the class lists each preset as an entry of its own.
constexpr i64 kPtpPresetMode = 0x8013;
constexpr i64 kPtpColorTempMode = 0x8012;
constexpr u16 kSetDevicePropValue = ptp::op::kSetDevicePropValue;
constexpr u32 kCell = 256;

// Fixture that works the classes from the host's side and checks the outcome on the simulated
// camera directly. A test may set camera properties, then opens the controls, then calls Bench and
// Create, so creation already finds those properties in place.
class WhiteBalanceSim : public testsupport::SimCameraTest {
protected:
    void TearDown() override {
        bench_.reset();
        g_siblingStartValues.clear();
    }

    // Only prepares the bench; the caller must still call Create. The start values of the siblings
    // are left as they are.
    PropertyBench& Bench(testsupport::CameraControls& controls, std::initializer_list<u32> classes) {
        bench_ = std::make_unique<PropertyBench>(controls.source, static_cast<u32>(controls.id));
        bench_->WithEvents().WithSiblings({kOvCapId_MovRecInCardStatus, kOvCapId_SpotWBMode, kOvCapId_MovieWBMode,
                                           kOvCapId_ExposureMode, kOvCapId_WBPresetProtect1, kOvCapId_WBPresetProtect2,
                                           kOvCapId_WBPresetProtect3, kOvCapId_WBPresetProtect4,
                                           kOvCapId_WBPresetProtect5, kOvCapId_WBPresetProtect6});
        for (u32 id : {kOvCapId_UserMode1, kOvCapId_UserMode2, kOvCapId_UserMode3}) bench_->With(ClassIdOf(id), id);
        for (u32 id : classes) bench_->With(ClassIdOf(id), id);
        return *bench_;
    }
    IOvUnknown* Cap(u32 id) { return bench_->Find(id); }
    u32 SetIndex(u32 id, u32 index) { return Operate(Cap(id), kOvTARNCommand_CapSet, kOvTARNDataType_Unsigned, index); }
    TARNRangeRecord GetRange(u32 id) {
        TARNRangeRecord r{};
        EXPECT_EQ(kOvStep_Done, Operate(Cap(id), kOvTARNCommand_CapGet, kOvTARNDataType_RangePtr, Ptr(&r)));
        return r;
    }
    i64 OnCamera(u16 code) {
        // -1 is not a value the tests expect, so a failed read cannot pass for a good one.
        i64 value = -1;
        EXPECT_NE(0, sim.OvSimGetProperty(camera, code, &value));
        return value;
    }
    std::string TextOnCamera(u16 code) {
        // Zeroed, so the text ends even if the call writes nothing.
        char text[kCell] = {};
        EXPECT_NE(0, sim.OvSimGetPropertyText(camera, code, text, sizeof text));
        return text;
    }
    // The properties the host's transactions wrote since the log was last cleared, with their values.
    std::vector<u32> Written() {
        std::vector<u32> codes;
        for (const OvSimLogEntry& e : sim.Transactions()) {
            // The first parameter of this operation is the property code. Only codes are
            // collected, in the log's order, so a test can check which property was written first
            // but must ask OnCamera for the value.
            if (e.operation == kSetDevicePropValue) codes.push_back(e.params[0]);
        }
        return codes;
    }

    std::unique_ptr<PropertyBench> bench_;
};

TEST_F(WhiteBalanceSim, TheModeShowsAndWritesTheCamerasPresetModeWithItsNumber) {
    ASSERT_NE(0, sim.OvSimSetProperty(camera, kPtpWhiteBalance, kPtpPresetMode));
    ASSERT_NE(0, sim.OvSimSetProperty(camera, kPtpPresetNumber, 4));
    testsupport::CameraControls controls;
    ASSERT_NO_FATAL_FAILURE(controls.Open());
    ASSERT_TRUE(Bench(controls, {kMode, kPreset3Tune}).Create()) << bench_->Object().error.GetCode();
    // Presets 1 to 6 take the entries 7 to 12, so preset 4 is 6 + 4 = 10. By the same sum the
    // indices 12 and 9 used below are presets 6 and 3.
    EXPECT_EQ(10, ValueOf(Cap(kMode)));
    EXPECT_EQ("Preset 4", Labels(Cap(kMode))[CurrentIndex(Cap(kMode))]);
    EXPECT_EQ(0u, Operations(Cap(kPreset3Tune)) & kOvTARNCapOperation_Set) << "preset 3 is not selected";

    // "Preset 6": its number first, then the camera's one preset mode.
    sim.OvSimLogClear();
    ASSERT_EQ(kOvStep_Done, SetIndex(kMode, 12));
    // The order counts: with the mode written first, the camera would for a moment be on a preset
    // with its old number.
    EXPECT_EQ((std::vector<u32>{kPtpPresetNumber, kPtpWhiteBalance}), Written());
    EXPECT_EQ(6, OnCamera(kPtpPresetNumber));
    EXPECT_EQ(kPtpPresetMode, OnCamera(kPtpWhiteBalance));
    // "Color Temperature": the mode alone.
    sim.OvSimLogClear();
    ASSERT_EQ(kOvStep_Done, SetIndex(kMode, 13));
    EXPECT_EQ((std::vector<u32>{kPtpWhiteBalance}), Written());
    EXPECT_EQ(kPtpColorTempMode, OnCamera(kPtpWhiteBalance));
    // Leaving the presets does not touch the number, which stays at the 6 written before.
    EXPECT_EQ(6, OnCamera(kPtpPresetNumber));

    // "Preset 3" makes its tune settable, and the tune reaches the camera.
    bench_->TakeEvents();
    ASSERT_EQ(kOvStep_Done, SetIndex(kMode, 9));
    EXPECT_EQ(3, OnCamera(kPtpPresetNumber));
    EXPECT_NE(0u, Operations(Cap(kPreset3Tune)) & kOvTARNCapOperation_Set);
    EXPECT_EQ((Events{{kOvCapEvent_AvailabilityChanged, kPreset3Tune}}), bench_->TakeEvents());
    ASSERT_EQ(kOvStep_Done, SetIndex(kPreset3Tune, 700));
    EXPECT_EQ(700, OnCamera(kPtpPreset3Tune));

    // The camera chooses another preset on its own: the mode is read again.
    ASSERT_NE(0, sim.OvSimSetProperty(camera, kPtpPresetNumber, 2));
    // The simulated property was changed behind the class's back; this notice makes it read again.
    // Number 2 gives entry 6 + 2 = 8, and the tune of preset 3 loses Set once more.
    EXPECT_TRUE(Push(Cap(kMode)));
    EXPECT_EQ(8, ValueOf(Cap(kMode)));
    EXPECT_EQ(0u, Operations(Cap(kPreset3Tune)) & kOvTARNCapOperation_Set);
}

TEST_F(WhiteBalanceSim, TunesAndTheColourTemperatureReadAndWriteTheCamera) {
    testsupport::CameraControls controls;
    ASSERT_NO_FATAL_FAILURE(controls.Open());
    ASSERT_TRUE(Bench(controls, {kSunny, kColorTemp}).Create()) << bench_->Object().error.GetCode();

    ASSERT_EQ(kOvStep_Done, SetIndex(kSunny, 700));
    // A tune's step index goes to the camera as it is, with no scaling, unlike the colour
    // temperature below.
    EXPECT_EQ(700, OnCamera(kPtpSunny));
    ASSERT_NE(0, sim.OvSimSetProperty(camera, kPtpSunny, 650));
    // No notice was pushed after the camera changed, so the 650 shows that a get asks the camera
    // itself.
    EXPECT_EQ(650u, GetRange(kSunny).stepIndex);

    TARNRangeRecord r = GetRange(kColorTemp);
    // Steps of 10 starting from 2500 fit the numbers here: 2500 + 250 * 10 = 5000, and index 300
    // gives 5500.
    EXPECT_EQ(250u, r.stepIndex);
    EXPECT_EQ(5000.0, r.value);
    EXPECT_EQ(5000.0, r.defaultValue);
    ASSERT_NE(0, sim.OvSimSetProperty(camera, kPtpColorTemp, 5005));
    r = GetRange(kColorTemp);
    // 5005 lies between two steps: (5005 - 2500) / 10 is 250.5, and the index stays at 250. The
    // value still reports the exact 5005, so index and value need not agree.
    EXPECT_EQ(250u, r.stepIndex);
    EXPECT_EQ(5005.0, r.value);
    ASSERT_EQ(kOvStep_Done, SetIndex(kColorTemp, 300));
    EXPECT_EQ(5500, OnCamera(kPtpColorTemp));
}

TEST_F(WhiteBalanceSim, PresetNamesAreWrittenWhereTheyChanged) {
    testsupport::CameraControls controls;
    ASSERT_NO_FATAL_FAILURE(controls.Open());
    ASSERT_TRUE(Bench(controls, {kName}).Create()) << bench_->Object().error.GetCode();
    char cells[6][kCell] = {};
    // The record points straight at cells, so a set takes its names from there and a get
    // overwrites them in place. Both commands share this one record.
    TARNArrayRecord record{kOvTARNArrayElement_Text, 6, kCell, 6, 0, static_cast<u16>(kCell), 8, cells};
    auto operate = [&](u32 command) { return Operate(Cap(kName), command, kOvTARNDataType_ArrayPtr, Ptr(&record)); };

    for (int i = 0; i < 6; ++i) std::snprintf(cells[i], kCell, "Preset %d", i + 1);
    ASSERT_EQ(kOvStep_Done, operate(kOvTARNCommand_CapSet));
    EXPECT_EQ(6u, Written().size()) << "nothing read yet: every name differs";
    // 8 characters and 28 spaces make 36, the length at which the camera keeps a name.
    EXPECT_EQ("Preset 3" + std::string(28, ' '), TextOnCamera(kPtpPresetNames[2]));

    // Emptied first, so the names found afterwards must have come from the get.
    std::memset(cells, 0, sizeof cells);
    ASSERT_EQ(kOvStep_Done, operate(kOvTARNCommand_CapGetArray));
    EXPECT_EQ("Preset 6" + std::string(28, ' '), std::string(cells[5]));

    sim.OvSimLogClear();
    // The other five cells still hold the padded names from the get and match what the class last
    // read, so a single write is expected. Cell 2 is the third name because the cells count from
    // 0.
    std::snprintf(cells[2], kCell, "Tungsten");
    ASSERT_EQ(kOvStep_Done, operate(kOvTARNCommand_CapSet));
    EXPECT_EQ((std::vector<u32>{kPtpPresetNames[2]}), Written());
    // The new name is padded as well: 8 characters and 28 spaces, with nothing left of the old
    // one.
    EXPECT_EQ("Tungsten" + std::string(28, ' '), TextOnCamera(kPtpPresetNames[2]));
}

}  // namespace
}  // namespace ov::proptest
