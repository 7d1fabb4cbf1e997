// Lens and shooting classes on the real device control over the simulated camera: the lens's name
// and kind from the camera's lens properties, and the continuous-shooting number written and read
// back.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>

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

// The tests set properties on the simulated camera, read them through capabilities built over the
// real device control, and check what a write left on the camera. Create opens the controls first
// and then builds the bench on their source, so it must run before Find or Operate.
class LensAndShootingSim : public testsupport::SimCameraTest {
protected:
    void TearDown() override {
        // The bench goes before the sibling start values, which are global and would otherwise
        // carry over into the next test.
        bench_.reset();
        g_siblingStartValues.clear();
    }
    void OnCamera(u16 code, i64 value) { ASSERT_NE(0, sim.OvSimSetProperty(camera, code, value)); }
    i64 FromCamera(u16 code) {
        // The start value -1 marks a read that failed, since that expectation does not stop the
        // test.
        i64 value = -1;
        EXPECT_NE(0, sim.OvSimGetProperty(camera, code, &value));
        return value;
    }
    bool Create(std::initializer_list<u32> classes) {
        controls_.Open();
        // A fatal failure inside Open ends only that call, so it is checked here before the bench
        // uses the source.
        if (HasFatalFailure()) return false;
        bench_ = std::make_unique<PropertyBench>(controls_.source, static_cast<u32>(controls_.id));
        bench_->WithEvents().WithSiblings({kOvCapId_SpotWBMode, kOvCapId_MovRecInCardStatus});
        for (u32 id : classes) bench_->With(ClassIdOf(id), id);
        return bench_->Create();
    }

    // Members are destroyed in reverse order, so the controls declared first outlive the bench
    // built on them.
    testsupport::CameraControls controls_;
    std::unique_ptr<PropertyBench> bench_;
};

TEST_F(LensAndShootingSim, TheLensIsNamedAndTypedFromTheCamerasLensProperties) {
    OnCamera(dpc::kLensInfoD0E1, 1);  // the lens reports its data
    OnCamera(dpc::kFocalLengthMin, 1800);
    OnCamera(dpc::kFocalLengthMax, 5500);
    OnCamera(dpc::kLensMaxApertureMin, 350);  // hundredths of the f-number
    OnCamera(dpc::kLensMaxApertureMax, 560);
    OnCamera(dpc::kLensType, 0x4 | 0x2);
    ASSERT_TRUE(Create({kOvCapId_LensInfo, kOvCapId_LensType})) << bench_->Object().error.GetCode();
    IOvUnknown* info = bench_->Find(kOvCapId_LensInfo);
    IOvUnknown* type = bench_->Find(kOvCapId_LensType);

    char text[256] = {};
    ASSERT_EQ(kOvStep_Done, Operate(info, kOvTARNCommand_CapGet, kOvTARNDataType_StringPtr, Ptr(text)))
        << ErrorKind(info);
    EXPECT_STREQ("SG 18-55/F3.5-5.6G", text);
    // The camera's 0x4 and 0x2 become 0x100 and 0x10.
    EXPECT_EQ(0x100 | 0x10, ValueOf(type));

    // The lens comes off: no lens data, and the type read again when the lens change is reported.
    OnCamera(dpc::kLensInfoD0E1, 0);
    OnCamera(dpc::kLensType, 0x2 | 0x80);
    // One report to the lens information refreshes both classes: the type goes to 0x30, from 0x2
    // and 0x80.
    EXPECT_TRUE(Push(info));
    EXPECT_EQ(0x30000, ValueOf(info));
    EXPECT_EQ(0x30, ValueOf(type));
    ASSERT_EQ(kOvStep_Done, Operate(info, kOvTARNCommand_CapGet, kOvTARNDataType_StringPtr, Ptr(text)));
    EXPECT_STREQ(" ", text);
}

TEST_F(LensAndShootingSim, TheContinuousShootingNumberIsWrittenAndReadBack) {
    constexpr u32 kNum = kOvCapId_ContinuousShootingNum;
    ASSERT_TRUE(Create({kNum})) << bench_->Object().error.GetCode();
    IOvUnknown* num = bench_->Find(kNum);
    u32 value = 0;
    ASSERT_EQ(kOvStep_Done, Operate(num, kOvTARNCommand_CapGet, kOvTARNDataType_UnsignedPtr, Ptr(&value)));
    EXPECT_EQ(static_cast<u32>(FromCamera(dpc::kBurstNumber)), value);

    ASSERT_EQ(kOvStep_Done, Operate(num, kOvTARNCommand_CapSet, kOvTARNDataType_Unsigned, 20));
    // The number is read from the camera itself, so a capability that merely remembered 20 would
    // fail.
    EXPECT_EQ(20, FromCamera(dpc::kBurstNumber));
    EXPECT_EQ(20, ValueOf(num));
    EXPECT_TRUE(bench_->TakeEvents().empty()) << "the camera kept the number";
}

}  // namespace
}  // namespace ov::proptest
