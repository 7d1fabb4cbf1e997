// The movie white-balance and movie settings classes on the real device control over the simulated
// camera: the movie mode read and written through the camera's numbering, a movie tune, the exposure
// base for highlights in the camera's sixths, and camera lists read as the camera offers them.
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

constexpr u32 kMode = kOvCapId_MovieWBMode;
constexpr u32 kSunny = kOvCapId_MovieWBTuneSunny;
constexpr u32 kTonalift = kOvCapId_MovieActive_Tonalift;
constexpr u32 kHighlight = kOvCapId_ExpBaseHighlight;
constexpr u32 kFileType = kOvCapId_MovieFileType;

// Tests compare what a capability reports through the bench with what the simulated camera holds,
// read by OnCamera.
class CaptureAndSlotSettingsSim : public testsupport::SimCameraTest {
protected:
    // g_siblingStartValues outlives the fixture, so it is emptied here; otherwise start values set
    // by one test would shape the siblings of the next.
    void TearDown() override {
        bench_.reset();
        g_siblingStartValues.clear();
    }

    // Leaves Create to the test, which can then assert on it and print the error code. Each call
    // replaces bench_, ending the references handed out before.
    PropertyBench& Bench(testsupport::CameraControls& controls, std::initializer_list<u32> classes) {
        bench_ = std::make_unique<PropertyBench>(controls.source, static_cast<u32>(controls.id));
        bench_->WithEvents().WithSiblings({kOvCapId_MovRecInCardStatus, kOvCapId_SpotWBMode, kOvCapId_MovieLogOutput,
                                           kOvCapId_ExposureMode, kOvCapId_UserMode1, kOvCapId_UserMode2,
                                           kOvCapId_UserMode3});
        for (u32 id : classes) bench_->With(ClassIdOf(id), id);
        return *bench_;
    }
    IOvUnknown* Cap(u32 id) { return bench_->Find(id); }
    // Reads the simulated camera directly, past the capability under test, so a wrong conversion
    // there cannot hide itself. The result stays -1 if the call fails without writing a value.
    i64 OnCamera(u16 code) {
        i64 value = -1;
        EXPECT_NE(0, sim.OvSimGetProperty(camera, code, &value));
        return value;
    }

    std::unique_ptr<PropertyBench> bench_;
};

TEST_F(CaptureAndSlotSettingsSim, TheMovieModeAndATuneReadAndWriteTheCamera) {
    testsupport::CameraControls controls;
    ASSERT_NO_FATAL_FAILURE(controls.Open());
    ASSERT_TRUE(Bench(controls, {kMode, kSunny}).Create()) << bench_->Object().error.GetCode();
    EXPECT_EQ(15, ValueOf(Cap(kMode))) << "the camera starts with the still setting";
    EXPECT_EQ(15u, Labels(Cap(kMode)).size());

    // The camera's own number for the mode is not spelled out: the write must change it, and the
    // read after Push must turn it back into index 3.
    const i64 before = OnCamera(ptp::dpc::kMovieWBMode);
    ASSERT_EQ(kOvStep_Done, SetIndex(Cap(kMode), 3));  // "Sunny"
    EXPECT_NE(before, OnCamera(ptp::dpc::kMovieWBMode));
    ASSERT_TRUE(Push(Cap(kMode)));
    EXPECT_EQ(3, ValueOf(Cap(kMode))) << "read back through the camera's numbering";

    ASSERT_EQ(kOvStep_Done, SetIndex(Cap(kSunny), 700));
    EXPECT_EQ(700, OnCamera(ptp::dpc::kMovieWBTuneSunny));
    // The camera's value changes behind the capability with no Push from the test, so 650 has to
    // come from a fresh look at the camera, not from the 700 written before.
    ASSERT_NE(0, sim.OvSimSetProperty(camera, ptp::dpc::kMovieWBTuneSunny, 650));
    EXPECT_EQ(650u, RangeOf(Cap(kSunny)).stepIndex);
}

TEST_F(CaptureAndSlotSettingsSim, SettingsReadTheCamerasValuesAndLists) {
    // Set before the control opens, so the value is in place for the first read: 3 sixths are 0.5
    // stop.
    ASSERT_NE(0, sim.OvSimSetProperty(camera, ptp::dpc::kExpBaseHighlight, 3));
    testsupport::CameraControls controls;
    ASSERT_NO_FATAL_FAILURE(controls.Open());
    ASSERT_TRUE(Bench(controls, {kTonalift, kHighlight, kFileType}).Create()) << bench_->Object().error.GetCode();

    const TARNRangeRecord highlight = RangeOf(Cap(kHighlight));
    EXPECT_DOUBLE_EQ(0.5, RealOf(Cap(kHighlight)));
    // Step 0 stands for -6 sixths, so the raw 3 is step 3 + 6 = 9, and choosing step 1 below
    // writes 1 - 6 = -5.
    EXPECT_EQ(9u, highlight.stepIndex);
    ASSERT_EQ(kOvStep_Done, SetIndex(Cap(kHighlight), 1));
    EXPECT_EQ(-5, OnCamera(ptp::dpc::kExpBaseHighlight));

    EXPECT_EQ((std::vector<u32>{0, 1}), ListedValues(Cap(kFileType)));
    ASSERT_EQ(kOvStep_Done, SetIndex(Cap(kFileType), 1));
    EXPECT_EQ(1, OnCamera(ptp::dpc::kMovieFileType));

    ASSERT_EQ(kOvStep_Done, Operate(Cap(kTonalift), kOvTARNCommand_CapSet, kOvTARNDataType_Unsigned, 5));
    u32 level = 0;
    ASSERT_EQ(kOvStep_Done, Operate(Cap(kTonalift), kOvTARNCommand_CapGet, kOvTARNDataType_UnsignedPtr, Ptr(&level)));
    EXPECT_EQ(5u, level) << "read back through the camera's numbering";
}

}  // namespace
}  // namespace ov::proptest
