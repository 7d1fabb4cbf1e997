// Spot white balance, the HDR settings, highlight brightness, KLX step, card-slot, live-view and
// status classes on the real device control over the simulated camera: the values the camera holds
// read and written through the device layer (the auto type in the camera's codes), and the spot-WB
// commands reaching the camera during live view with their parameters.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <vector>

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

namespace dpc = ptp::dpc;

constexpr u32 kSpot = kOvCapId_SpotWBMode;

class SpotHdrAndSlotsSim : public testsupport::SimCameraTest {
protected:
    void TearDown() override {
        bench_.reset();
        g_siblingStartValues.clear();
    }

    // The classes named on the camera, fakes for their other siblings (the camera locked, KLX
    // bracketing chosen, the still white balance on preset 3 in manual exposure, live view running).
    PropertyBench& Bench(testsupport::CameraControls& controls, std::initializer_list<u32> classes) {
        g_siblingStartValues = {{kOvCapId_LockCamera, 1},     {kOvCapId_BracketingVary, 4}, {kOvCapId_LiveViewStatus, 3},
                                {kOvCapId_LiveViewSelector, 1}, {kOvCapId_MovieWBMode, 15},  {kOvCapId_WBMode, 9},
                                {kOvCapId_ExposureMode, 3}};
        bench_ = std::make_unique<PropertyBench>(controls.source, static_cast<u32>(controls.id));
        bench_->WithEvents().WithBooleanSibling(kOvCapId_LockCamera).WithBooleanExSibling(kOvCapId_EnableBracketing);
        for (u32 id : {kOvCapId_ExposureMode, kOvCapId_UserMode1, kOvCapId_UserMode2, kOvCapId_UserMode3,
                       kOvCapId_MovRecInCardStatus, kOvCapId_BracketingVary, kOvCapId_MovieWBMode, kOvCapId_WBMode,
                       kOvCapId_LiveViewStatus, kOvCapId_LiveViewSelector, kOvCapId_HDRMode,
                       kOvCapId_WBPresetProtect1, kOvCapId_WBPresetProtect2, kOvCapId_WBPresetProtect3,
                       kOvCapId_WBPresetProtect4, kOvCapId_WBPresetProtect5, kOvCapId_WBPresetProtect6,
                       kOvCapId_MovieWBPresetProtect1, kOvCapId_MovieWBPresetProtect2, kOvCapId_MovieWBPresetProtect3,
                       kOvCapId_MovieWBPresetProtect4, kOvCapId_MovieWBPresetProtect5,
                       kOvCapId_MovieWBPresetProtect6}) {
            if (std::find(classes.begin(), classes.end(), id) == classes.end()) bench_->WithSiblings({id});
        }
        for (u32 id : classes) bench_->With(ClassIdOf(id), id);
        return *bench_;
    }
    IOvUnknown* Cap(u32 id) { return bench_->Find(id); }
    u32 SetValue(u32 id, u32 value) { return Operate(Cap(id), kOvTARNCommand_CapSet, kOvTARNDataType_Unsigned, value); }
    u32 GetValue(u32 id) {
        u32 value = 0xDEAD;
        EXPECT_EQ(kOvStep_Done, Operate(Cap(id), kOvTARNCommand_CapGet, kOvTARNDataType_UnsignedPtr, Ptr(&value)));
        return value;
    }
    i64 OnCamera(u16 code) {
        i64 value = -1;
        EXPECT_NE(0, sim.OvSimGetProperty(camera, code, &value));
        return value;
    }
    // The host's transactions of one operation since the log was cleared.
    std::vector<OvSimLogEntry> Sent(u16 operation) {
        std::vector<OvSimLogEntry> sent;
        for (const OvSimLogEntry& e : sim.Transactions()) {
            if (e.operation == operation && e.origin == 0) sent.push_back(e);
        }
        return sent;
    }

    std::unique_ptr<PropertyBench> bench_;
};

TEST_F(SpotHdrAndSlotsSim, TheSettingsReadAndWriteWhatTheCameraHolds) {
    ASSERT_NE(0, sim.OvSimSetProperty(camera, dpc::kHDRMode, 1));
    ASSERT_NE(0, sim.OvSimSetProperty(camera, dpc::kBlinkingStatus, 2));
    ASSERT_NE(0, sim.OvSimSetProperty(camera, dpc::kWBPresetProtect3, 1));
    ASSERT_NE(0, sim.OvSimSetProperty(camera, dpc::kLiveViewSelector, 1));
    testsupport::CameraControls controls;
    ASSERT_NO_FATAL_FAILURE(controls.Open());
    ASSERT_TRUE(Bench(controls, {kOvCapId_HDRMode, kOvCapId_HDRExposure, kOvCapId_KLXBracketingStep,
                                 kOvCapId_HighlightBrightness, kOvCapId_Slot2ImageSaveMode, kOvCapId_LiveViewSelector,
                                 kOvCapId_ISOControlSensitivity, kOvCapId_ActiveSlot, kOvCapId_BlinkingStatus,
                                 kOvCapId_WBAutoType, kOvCapId_WBPresetProtect3, kSpot})
                    .Create())
        << bench_->Object().error.GetCode();

    // Read at the start.
    EXPECT_EQ(1, ValueOf(Cap(kOvCapId_HDRMode)));
    EXPECT_EQ(2, ValueOf(Cap(kOvCapId_BlinkingStatus)));
    EXPECT_EQ(1, ValueOf(Cap(kOvCapId_WBPresetProtect3)));
    EXPECT_EQ(0u, Operations(Cap(kSpot)) & kOvTARNCapOperation_Set) << "preset 3 is protected";
    // The device layer hands the camera's eight brightness levels over as 0 to 7.
    EXPECT_EQ((std::vector<u32>{0, 1, 2, 3, 4, 5, 6, 7}), ListedValues(Cap(kOvCapId_HighlightBrightness)));
    EXPECT_EQ(0u, CurrentIndex(Cap(kOvCapId_HighlightBrightness)));
    EXPECT_EQ(0u, Operations(Cap(kOvCapId_KLXBracketingStep)) & kOvTARNCapOperation_Set) << "HDR is on";

    // Writes reach the camera.
    ASSERT_EQ(kOvStep_Done, SetValue(kOvCapId_WBPresetProtect3, 0));
    EXPECT_EQ(0, OnCamera(dpc::kWBPresetProtect3));
    EXPECT_NE(0u, Operations(Cap(kSpot)) & kOvTARNCapOperation_Set) << "preset 3 is no longer protected";
    ASSERT_EQ(kOvStep_Done, SetValue(kOvCapId_HDRMode, 0));
    EXPECT_EQ(0, OnCamera(dpc::kHDRMode));
    EXPECT_NE(0u, Operations(Cap(kOvCapId_KLXBracketingStep)) & kOvTARNCapOperation_Set);
    EXPECT_EQ(0u, GetValue(kOvCapId_HDRExposure));  // the camera's first setting
    ASSERT_EQ(kOvStep_Done, SetValue(kOvCapId_HDRExposure, 2));
    EXPECT_EQ(12, OnCamera(dpc::kHDRExposure));
    // The step, too, is the camera's setting by position: 4 is its last, a step of 5.
    ASSERT_EQ(kOvStep_Done, SetValue(kOvCapId_KLXBracketingStep, 4));
    EXPECT_EQ(5, OnCamera(dpc::kKLXBracketingStep));
    ASSERT_EQ(kOvStep_Done, SetValue(kOvCapId_KLXBracketingStep, 1));
    EXPECT_EQ(2, OnCamera(dpc::kKLXBracketingStep));
    EXPECT_EQ(kOvStep_Failed, SetValue(kOvCapId_KLXBracketingStep, 5));
    EXPECT_EQ(2, OnCamera(dpc::kKLXBracketingStep));
    ASSERT_EQ(kOvStep_Done, SetIndex(Cap(kOvCapId_HighlightBrightness), 3));
    EXPECT_EQ(213, OnCamera(dpc::kHighlightBrightness));
    ASSERT_EQ(kOvStep_Done, SetValue(kOvCapId_Slot2ImageSaveMode, 2));
    EXPECT_EQ(2, OnCamera(dpc::kSlot2ImageSaveMode));
    EXPECT_EQ(1u, CurrentIndex(Cap(kOvCapId_LiveViewSelector)));
    ASSERT_EQ(kOvStep_Done, SetIndex(Cap(kOvCapId_LiveViewSelector), 0));
    EXPECT_EQ(0, OnCamera(dpc::kLiveViewSelector));
    EXPECT_EQ(0u, Operations(Cap(kSpot)) & kOvTARNCapOperation_Set) << "still live view takes no spot measure";

    // The auto type in the camera's codes: its 0 is the module's 3.
    EXPECT_EQ(3u, GetValue(kOvCapId_WBAutoType));
    ASSERT_EQ(kOvStep_Done, SetValue(kOvCapId_WBAutoType, 1));
    EXPECT_EQ(1, OnCamera(dpc::kWBAutoType));
    ASSERT_EQ(kOvStep_Done, SetValue(kOvCapId_WBAutoType, 3));
    EXPECT_EQ(0, OnCamera(dpc::kWBAutoType));

    // Status values: a get reads the camera, the defaults stay the module's.
    ASSERT_NE(0, sim.OvSimSetProperty(camera, dpc::kISOControlSensitivity, 400));
    EXPECT_EQ(400u, GetValue(kOvCapId_ISOControlSensitivity));
    EXPECT_EQ(100, QueryRef<IOvTransInteger>(Cap(kOvCapId_ISOControlSensitivity), kOvIID_TransInteger)->GetDefault());
    EXPECT_EQ(static_cast<u32>(OnCamera(dpc::kActiveSlot)), GetValue(kOvCapId_ActiveSlot));
}

TEST_F(SpotHdrAndSlotsSim, SpotWhiteBalanceRunsOnTheCameraDuringLiveView) {
    testsupport::CameraControls controls;
    ASSERT_NO_FATAL_FAILURE(controls.Open());
    ASSERT_TRUE(Bench(controls, {kOvCapId_WBPresetProtect3, kSpot, kOvCapId_SpotWBMeasure, kOvCapId_SpotWBChangeArea,
                                 kOvCapId_SpotWBResultDispEnd})
                    .Create())
        << bench_->Object().error.GetCode();
    ASSERT_NE(0u, Operations(Cap(kSpot)) & kOvTARNCapOperation_Set);

    // Without live view the camera refuses to start: the mode stays off.
    sim.OvSimLogClear();
    SetValue(kSpot, 1);
    EXPECT_EQ(1u, Sent(ptp::op::kStartSpotWb).size());
    EXPECT_EQ(0, ValueOf(Cap(kSpot)));

    DeviceValueRecord liveView{};
    liveView.deviceId = controls.id;
    ASSERT_TRUE(controls.source->RunCameraCommand(CameraCommand::StartLiveView, &liveView));
    sim.OvSimLogClear();
    ASSERT_EQ(kOvStep_Done, SetValue(kSpot, 1));
    EXPECT_EQ(1u, Sent(ptp::op::kStartSpotWb).size());
    EXPECT_EQ(1, ValueOf(Cap(kSpot)));
    TARNPointRecord point{120, 80};
    ASSERT_EQ(kOvStep_Done,
              Operate(Cap(kOvCapId_SpotWBChangeArea), kOvTARNCommand_CapSet, kOvTARNDataType_PointPtr, Ptr(&point)));
    const auto moved = Sent(ptp::op::kChangeSpotWbArea);
    ASSERT_EQ(1u, moved.size());
    EXPECT_EQ(120u, moved[0].params[0]);
    EXPECT_EQ(80u, moved[0].params[1]);
    ASSERT_EQ(kOvStep_Done, Operate(Cap(kOvCapId_SpotWBMeasure), kOvTARNCommand_CapStart, kOvTARNDataType_Null, 0));
    EXPECT_EQ(1u, Sent(ptp::op::kMeasureSpotWb).size());
    ASSERT_EQ(kOvStep_Done,
              Operate(Cap(kOvCapId_SpotWBResultDispEnd), kOvTARNCommand_CapStart, kOvTARNDataType_Null, 0));
    EXPECT_EQ(1u, Sent(ptp::op::kEndSpotWbResultDisp).size());
    ASSERT_EQ(kOvStep_Done, SetValue(kSpot, 0));
    EXPECT_EQ(1u, Sent(ptp::op::kEndSpotWb).size());
}

}  // namespace
}  // namespace ov::proptest
