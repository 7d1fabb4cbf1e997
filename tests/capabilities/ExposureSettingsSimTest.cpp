// Exposure-base tuning, the exposure lock, the pre-capture and reset commands and bracketing on the
// real device control over the simulated camera: the camera's values read and written in its own
// codes, and the commands as the camera receives them (operation and parameters in its log).
#include <gtest/gtest.h>
#include <windows.h>

#include "PropertyFixture.h"
#include "ScriptedCamera.h"
#include "contracts/CapabilityIds.h"
#include "contracts/PtpCodes.h"
#include "devicecontrol/plover/COvRM5DeviceControl.h"
#include "tests/support/CameraControls.h"
#include "tests/support/SimCameraTest.h"

namespace ov::proptest {
namespace {

namespace dpc = ptp::dpc;
namespace op = ptp::op;
using Events = std::vector<std::pair<u32, u32>>;

class ExposureSettingsSim : public testsupport::SimCameraTest {
protected:
    // The start values are global, so a preset number left behind by one test would become the
    // start value in the next.
    void TearDown() override {
        bench_.reset();
        g_siblingStartValues.clear();
    }
    // The fake siblings join the object along with the capabilities under test, which bind to them
    // during Create. The fatal check leaves only this helper, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well.
    void Create(COvRM5DeviceControl* control, i32 id, std::initializer_list<u32> capabilityIds) {
        bench_ = std::make_unique<PropertyBench>(control, static_cast<u32>(id));
        bench_->WithEvents()
            .WithSiblings({kOvCapId_MovRecInCardStatus, kOvCapId_SpotWBMode, kOvCapId_Aperture,
                           kOvCapId_FlexibleProgram, kOvCapId_BatteryLevel, kOvCapId_ShutterSpeed,
                           kOvCapId_LiveViewSelector, kOvCapId_HDRMode, kOvCapId_MovieLogOutput,
                           kOvCapId_WBPresetNumber, kOvCapId_BracketingVary, kOvCapId_CompressionLevel,
                           kOvCapId_LiveViewPhotoShootingMode})
            .WithBooleanSibling(kOvCapId_RetractableLensWarningStatus);
        for (u32 capabilityId : capabilityIds) bench_->With(ClassIdOf(capabilityId), capabilityId);
        ASSERT_TRUE(bench_->Create()) << bench_->Object().error.GetCode();
    }
    IOvUnknown* Cap(u32 id) { return bench_->Find(id); }
    u32 Start(u32 id) { return Operate(Cap(id), kOvTARNCommand_CapStart, kOvTARNDataType_Null, 0); }
    // This asks the simulated camera directly, past the capability, so a test sees what really
    // arrived there. If the property cannot be read, the test is marked as failed but goes on with
    // the value as it stands, -1 at first.
    i64 OnCamera(u16 code) {
        i64 value = -1;
        EXPECT_NE(0, sim.OvSimGetProperty(camera, code, &value));
        return value;
    }
    // The host's transactions of that operation since the log was last cleared.
    std::vector<OvSimLogEntry> Sent(u16 operation) {
        std::vector<OvSimLogEntry> out;
        for (const OvSimLogEntry& e : sim.Transactions()) {
            if (e.operation == operation) out.push_back(e);
        }
        return out;
    }

    std::unique_ptr<PropertyBench> bench_;
};

TEST_F(ExposureSettingsSim, TheExposureBaseIsTheCamerasInSixthsAndTheLockIsACameraCommand) {
    // The value is put on the camera before the controls open, so the capability finds it at
    // creation. 3 sixths are half a stop, and with index 0 at -6 sixths that is index 3 + 6 = 9.
    ASSERT_TRUE(sim.OvSimSetProperty(camera, dpc::kExpBaseCenter, 3));
    testsupport::CameraControls controls;
    ASSERT_NO_FATAL_FAILURE(controls.Open());
    ASSERT_NO_FATAL_FAILURE(Create(controls.source, controls.id,
                                   {kOvCapId_ExpBaseCenter, kOvCapId_LockExposure}));

    EXPECT_EQ(9u, RangeOf(Cap(kOvCapId_ExpBaseCenter)).stepIndex) << "half a stop";
    EXPECT_DOUBLE_EQ(0.5, RealOf(Cap(kOvCapId_ExpBaseCenter)));
    ASSERT_EQ(kOvStep_Done, SetIndex(Cap(kOvCapId_ExpBaseCenter), 0));
    EXPECT_EQ(-6, OnCamera(dpc::kExpBaseCenter));

    // Setting the exposure base has already talked to the camera. Clearing the log leaves just the
    // two lock commands, whose order matters: parameter 1 locks and 0 releases.
    ASSERT_TRUE(sim.OvSimLogClear());
    ASSERT_EQ(kOvStep_Done,
              Operate(Cap(kOvCapId_LockExposure), kOvTARNCommand_CapSet, kOvTARNDataType_Boolean, 1));
    ASSERT_EQ(kOvStep_Done,
              Operate(Cap(kOvCapId_LockExposure), kOvTARNCommand_CapSet, kOvTARNDataType_Boolean, 0));
    const std::vector<OvSimLogEntry> locks = Sent(op::kChangeApplicationMode);
    ASSERT_EQ(2u, locks.size());
    EXPECT_EQ(1u, locks[0].params[0]);
    EXPECT_EQ(0u, locks[1].params[0]);
}

TEST_F(ExposureSettingsSim, PreCaptureAndResetsReachTheCameraWithTheirParameters) {
    // The preset number must be set before Create, because the fake sibling starts with it. Both
    // capture commands below have to carry this 4 as their first parameter.
    g_siblingStartValues[kOvCapId_WBPresetNumber] = 4;
    testsupport::CameraControls controls;
    ASSERT_NO_FATAL_FAILURE(controls.Open());
    ASSERT_NO_FATAL_FAILURE(Create(controls.source, controls.id,
                                   {kOvCapId_PreCapture, kOvCapId_PreCaptureAsync, kOvCapId_ResetCustomSetting,
                                    kOvCapId_ResetFileNumber}));

    ASSERT_TRUE(sim.OvSimLogClear());
    ASSERT_EQ(kOvStep_Done, Start(kOvCapId_PreCapture));
    ASSERT_EQ(kOvStep_Done, Start(kOvCapId_PreCaptureAsync));
    const std::vector<OvSimLogEntry> prepared = Sent(op::kInitiateCaptureRecInMedia);
    ASSERT_EQ(2u, prepared.size());
    for (const OvSimLogEntry& e : prepared) {
        EXPECT_EQ(4u, e.params[0]) << "the preset number";
        EXPECT_EQ(0u, e.params[1]);
    }
    ASSERT_EQ(kOvStep_Done, Start(kOvCapId_ResetCustomSetting));
    ASSERT_EQ(kOvStep_Done, Start(kOvCapId_ResetFileNumber));
    // The log still holds the two capture commands, but the filter by operation leaves them out.
    // Both resets use the same operation and differ only in the first parameter.
    const std::vector<OvSimLogEntry> resets = Sent(op::kResetSettings);
    ASSERT_EQ(2u, resets.size());
    EXPECT_EQ(0x201u, resets[0].params[0]);
    EXPECT_EQ(0x202u, resets[1].params[0]);
}

TEST_F(ExposureSettingsSim, BracketingListsAndFlagsAreTheCameras) {
    testsupport::CameraControls controls;
    ASSERT_NO_FATAL_FAILURE(controls.Open());
    ASSERT_NO_FATAL_FAILURE(Create(controls.source, controls.id,
                                   {kOvCapId_EnableBracketing, kOvCapId_BracketingType, kOvCapId_AEBracketingStep,
                                    kOvCapId_WBBracketingStep, kOvCapId_KLXBracketingType, kOvCapId_BracketingCount,
                                    kOvCapId_BracketingFactor}));
    IOvUnknown* frames = Cap(kOvCapId_BracketingType);
    // The device layer hands the camera's nine bracket numbers on as their positions.
    EXPECT_EQ((std::vector<u32>{0, 1, 2, 3, 4, 5, 6, 7, 8}), ListedValues(frames));
    EXPECT_EQ(4, ValueOf(frames)) << "1027";
    // Index 2 is position 2 in the list, while the camera stores its own number for it. The write
    // therefore has to translate the position to 259, just as reading turned 1027 into 4.
    ASSERT_EQ(kOvStep_Done, SetIndex(frames, 2));
    EXPECT_EQ(259, OnCamera(dpc::kAEBracketNum));

    // The camera changes its number of frames and reports it.
    ASSERT_TRUE(sim.OvSimSetProperty(camera, dpc::kAEBracketNum, 515));
    bench_->TakeEvents();
    // The push carries no value, so the capability must read the camera to learn of 515. Events
    // are filtered by id because the other bracketing capabilities sit on the same object.
    ASSERT_TRUE(Push(frames));
    EXPECT_EQ(3, ValueOf(frames)) << "515";
    EXPECT_EQ((Events{{6, kOvCapId_BracketingType}}), EventsOf(bench_->TakeEvents(), kOvCapId_BracketingType));

    ASSERT_EQ(kOvStep_Done,
              Operate(Cap(kOvCapId_EnableBracketing), kOvTARNCommand_CapSet, kOvTARNDataType_Boolean, 1));
    EXPECT_EQ(1, OnCamera(dpc::kEnableBracketing));
    // It starts at 0 so that the expected 1 can only have come from the get. Bracketing was
    // switched on just before, as the count checked here is the one that applies while it is on.
    u32 count = 0;
    ASSERT_EQ(kOvStep_Done,
              Operate(Cap(kOvCapId_BracketingCount), kOvTARNCommand_CapGet, kOvTARNDataType_UnsignedPtr, Ptr(&count)));
    EXPECT_EQ(1u, count) << "the camera's count while bracketing is on";

    ASSERT_EQ(kOvStep_Done, SetIndex(Cap(kOvCapId_BracketingFactor), 3));
    EXPECT_EQ(3, OnCamera(dpc::kBracketingFactor));
}

}  // namespace
}  // namespace ov::proptest
