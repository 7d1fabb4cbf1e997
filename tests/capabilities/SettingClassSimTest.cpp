// The focus, picture-size, storage and comment classes on the real device control over the
// simulated camera: what they list, label and read is the camera's, and their writes reach its
// properties in the camera's own codes.
#include <gtest/gtest.h>
#include <windows.h>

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

using Texts = std::vector<std::string>;
namespace dpc = ptp::dpc;

// Runs the setting capabilities on the real device control over the simulated camera, so that
// values pass through the actual conversion to and from camera codes. A test first seeds simulator
// properties where it needs to, then opens the controls and calls Create, which builds the
// requested classes beside fake siblings. From there it reads and writes through host commands.
// OnCamera and TextOnCamera ask the simulator directly, without going through the capability, so a
// write is confirmed by what the camera holds and not by what the capability remembers.
class SettingClassSim : public testsupport::SimCameraTest {
protected:
    void TearDown() override {
        bench_.reset();
        // The start values are shared by the benches, so they are emptied here to keep one test's
        // values out of the next.
        g_siblingStartValues.clear();
    }

    // The classes with fakes for every sibling they bind.
    void Create(COvRM5DeviceControl* control, i32 id, std::initializer_list<u32> capabilityIds) {
        bench_ = std::make_unique<PropertyBench>(control, static_cast<u32>(id));
        bench_->WithEvents().WithSiblings({kOvCapId_Aperture, kOvCapId_LensInfo, kOvCapId_LiveViewStatus,
                                           kOvCapId_MovRecInCardStatus, kOvCapId_HDRMode, kOvCapId_LiveViewSelector,
                                           kOvCapId_SpotWBMode});
        for (u32 capabilityId : capabilityIds) bench_->With(ClassIdOf(capabilityId), capabilityId);
        // A fatal assertion leaves only this helper, which is why the tests wrap the call in
        // ASSERT_NO_FATAL_FAILURE; otherwise they would run on with a bench that failed to build.
        ASSERT_TRUE(bench_->Create()) << bench_->Object().error.GetCode();
    }
    IOvUnknown* Cap(u32 id) { return bench_->Find(id); }
    // For an enumeration the operand is the position in the offered list, and the class turns it
    // into the camera's code.
    u32 SetIndex(u32 id, u32 index) { return Operate(Cap(id), kOvTARNCommand_CapSet, kOvTARNDataType_Unsigned, index); }
    u32 GetUnsigned(u32 id) {
        // Starts at a value the tests never expect, so a get that succeeds without storing
        // anything is not mistaken for a real 0.
        u32 value = 0xFFFFFFFF;
        EXPECT_EQ(kOvStep_Done, Operate(Cap(id), kOvTARNCommand_CapGet, kOvTARNDataType_UnsignedPtr, Ptr(&value)));
        return value;
    }
    u8 GetBoolean(u32 id) {
        // Neither 0 nor 1, so a get that stores nothing shows up in both kinds of check.
        u8 value = 9;
        EXPECT_EQ(kOvStep_Done, Operate(Cap(id), kOvTARNCommand_CapGet, kOvTARNDataType_BooleanPtr, Ptr(&value)));
        return value;
    }
    i64 OnCamera(u16 code) {
        i64 value = -1;
        EXPECT_NE(0, sim.OvSimGetProperty(camera, code, &value));
        return value;
    }
    std::string TextOnCamera(u16 code) {
        char text[256] = {};
        EXPECT_NE(0, sim.OvSimGetPropertyText(camera, code, text, sizeof text));
        return text;
    }

    std::unique_ptr<PropertyBench> bench_;
};

// The properties are seeded before the controls open and the classes are built, so the
// capabilities find them in place from their first read.
TEST_F(SettingClassSim, FocusSettingsAreTheCamerasAndWritesReachIt) {
    ASSERT_TRUE(sim.OvSimSetProperty(camera, dpc::kLensInfoD0E1, 1));  // a lens that reports its data
    ASSERT_TRUE(sim.OvSimSetProperty(camera, dpc::kFocusMode, 0x8013));
    ASSERT_TRUE(sim.OvSimSetProperty(camera, dpc::kLockFocus, 1));
    testsupport::CameraControls controls;
    ASSERT_NO_FATAL_FAILURE(controls.Open());
    ASSERT_NO_FATAL_FAILURE(Create(controls.source, controls.id,
                                   {kOvCapId_AFsPriority, kOvCapId_AFcPriority, kOvCapId_FocusAreaMode,
                                    kOvCapId_FocusMode, kOvCapId_FocalLength, kOvCapId_LockFocus}));

    EXPECT_EQ((Texts{"AF-S Focus", "AF-S Shutter"}), Labels(Cap(kOvCapId_AFsPriority)));
    EXPECT_EQ(0u, CurrentIndex(Cap(kOvCapId_AFsPriority)));
    EXPECT_EQ((Texts{"AF-C Shutter", "AF-C Focus"}), Labels(Cap(kOvCapId_AFcPriority)));
    // Position 1 is "AF-C Focus", and the camera stores 3 for it: position and code differ, which
    // a check through the capability alone would not reveal.
    ASSERT_EQ(kOvStep_Done, SetIndex(kOvCapId_AFcPriority, 1));
    EXPECT_EQ(3, OnCamera(dpc::kAFcPriority)) << "the camera's own code";

    const Texts areas = Labels(Cap(kOvCapId_FocusAreaMode));
    ASSERT_EQ(10u, areas.size());
    EXPECT_EQ("Dynamic", areas[CurrentIndex(Cap(kOvCapId_FocusAreaMode))]);
    EXPECT_EQ("Auto(people)", areas[8]);
    ASSERT_EQ(kOvStep_Done, SetIndex(kOvCapId_FocusAreaMode, 3));
    EXPECT_EQ(0x8017, OnCamera(dpc::kFocusAreaMode)) << "Pinpoint";

    EXPECT_EQ(4u, GetUnsigned(kOvCapId_FocusMode)) << "the camera's third mode reads as 4";
    // The float data type is exchanged as a double, so the buffer has to be one.
    double focal = 0;
    ASSERT_EQ(kOvStep_Done,
              Operate(Cap(kOvCapId_FocalLength), kOvTARNCommand_CapGet, kOvTARNDataType_FloatPtr, Ptr(&focal)));
    EXPECT_DOUBLE_EQ(50.0, focal);
    EXPECT_EQ(1, GetBoolean(kOvCapId_LockFocus));
}

TEST_F(SettingClassSim, PictureSizesAndStorageSettingsAreTheCamerasAndWritesReachIt) {
    testsupport::CameraControls controls;
    ASSERT_NO_FATAL_FAILURE(controls.Open());
    ASSERT_NO_FATAL_FAILURE(Create(controls.source, controls.id,
                                   {kOvCapId_ImageSize, kOvCapId_RawImageSize, kOvCapId_CompressionLevel,
                                    kOvCapId_ShootNoCard, kOvCapId_NumberingMode, kOvCapId_ShootingSpeed,
                                    kOvCapId_RemainContinuousShooting, kOvCapId_RemainCountInMedia,
                                    kOvCapId_AutoDistortion, kOvCapId_SaveMedia}));

    // The letters L, M and S each occur twice, so the letter alone does not identify a size; the
    // pixel dimensions do.
    EXPECT_EQ((Texts{"L(6048*4024)", "M(4528*3016)", "S(3024*2016)", "L(3936*2624)", "M(2944*1968)", "S(1968*1312)"}),
              Labels(Cap(kOvCapId_ImageSize)));
    EXPECT_EQ(12u, Labels(Cap(kOvCapId_RawImageSize)).size());
    ASSERT_EQ(kOvStep_Done, SetIndex(kOvCapId_ImageSize, 4));
    // Position 4 is labelled "M(2944*1968)", but the camera takes the bare dimensions, without the
    // letter and with an x in place of the asterisk.
    EXPECT_EQ("2944x1968", TextOnCamera(dpc::kImageSize));

    EXPECT_EQ("JPEG Normal", Labels(Cap(kOvCapId_CompressionLevel))[CurrentIndex(Cap(kOvCapId_CompressionLevel))]);
    ASSERT_EQ(kOvStep_Done, SetIndex(kOvCapId_CompressionLevel, 6));
    // Position 6 is stored as 7, again a code of the camera's own and not the position.
    EXPECT_EQ(7, OnCamera(dpc::kCompressionSetting)) << "RAW";

    EXPECT_EQ(1, GetBoolean(kOvCapId_ShootNoCard)) << "the camera shoots without a card";
    ASSERT_EQ(kOvStep_Done, Operate(Cap(kOvCapId_ShootNoCard), kOvTARNCommand_CapSet, kOvTARNDataType_Boolean, 0));
    EXPECT_EQ(0, OnCamera(dpc::kShootNoCard));

    EXPECT_EQ(1u, CurrentIndex(Cap(kOvCapId_NumberingMode)));
    EXPECT_EQ(2u, CurrentIndex(Cap(kOvCapId_ShootingSpeed))) << "3 frames / second";
    ASSERT_EQ(kOvStep_Done, SetIndex(kOvCapId_ShootingSpeed, 0));
    // Position 2 stands for 3 frames and position 0 is stored as 5, so positions must not be read
    // as speeds.
    EXPECT_EQ(5, OnCamera(dpc::kShootingSpeed));
    EXPECT_EQ(100u, GetUnsigned(kOvCapId_RemainContinuousShooting));
    EXPECT_EQ(1234u, GetUnsigned(kOvCapId_RemainCountInMedia));
    EXPECT_EQ(1u, GetUnsigned(kOvCapId_AutoDistortion));
    // This capability is a plain number and not an enumeration: the 2 sent is the 2 stored, with
    // no list in between.
    ASSERT_EQ(kOvStep_Done,
              Operate(Cap(kOvCapId_SaveMedia), kOvTARNCommand_CapSet, kOvTARNDataType_Unsigned, 2));
    EXPECT_EQ(2, OnCamera(dpc::kSaveMedia));
}

TEST_F(SettingClassSim, TheClockAndTheCommentAreTheCamerasAndWritesReachIt) {
    testsupport::CameraControls controls;
    ASSERT_NO_FATAL_FAILURE(controls.Open());
    ASSERT_NO_FATAL_FAILURE(
        Create(controls.source, controls.id, {kOvCapId_ClockDateTime, kOvCapId_UserComment, kOvCapId_EnableComment}));

    TARNDateTimeRecord date{};
    ASSERT_EQ(kOvStep_Done,
              Operate(Cap(kOvCapId_ClockDateTime), kOvTARNCommand_CapGet, kOvTARNDataType_DateTimePtr, Ptr(&date)));
    EXPECT_EQ(2025, date.year);
    // Months count from 0 on the host side, so 2 is March, while days count from 1.
    EXPECT_EQ(2, date.month) << "March";
    EXPECT_EQ(1, date.day);
    EXPECT_EQ(10, date.hour);
    EXPECT_EQ(15, date.minute);
    const TARNDateTimeRecord set{2024, 2, 5, 14, 7, 9, {}};
    ASSERT_EQ(kOvStep_Done,
              Operate(Cap(kOvCapId_ClockDateTime), kOvTARNCommand_CapSet, kOvTARNDataType_DateTimePtr, Ptr(&set)));
    // The host's month 2 is written as 03, and the hour, minute and second 14, 7 and 9 become
    // 140709, each padded to two digits.
    EXPECT_EQ("20240305T140709", TextOnCamera(dpc::kDateTime));

    char hello[] = "Hello";
    ASSERT_EQ(kOvStep_Done,
              Operate(Cap(kOvCapId_UserComment), kOvTARNCommand_CapSet, kOvTARNDataType_StringPtr, Ptr(hello)));
    // The five letters are filled up with 31 spaces to a fixed 36 characters before they are sent.
    EXPECT_EQ("Hello" + std::string(31, ' '), TextOnCamera(dpc::kUserComment));
    char back[256] = {};
    ASSERT_EQ(kOvStep_Done,
              Operate(Cap(kOvCapId_UserComment), kOvTARNCommand_CapGet, kOvTARNDataType_StringPtr, Ptr(back)));
    // The padding comes back with the text, so a caller that compares or displays the comment has
    // to allow for the trailing spaces.
    EXPECT_EQ("Hello" + std::string(31, ' '), std::string(back));

    // Read after the comment was written: storing a text does not switch its use on, which takes
    // the separate write below.
    EXPECT_EQ(0, GetBoolean(kOvCapId_EnableComment));
    ASSERT_EQ(kOvStep_Done,
              Operate(Cap(kOvCapId_EnableComment), kOvTARNCommand_CapSet, kOvTARNDataType_Boolean, 1));
    EXPECT_EQ(1, OnCamera(dpc::kEnableComment));
}

}  // namespace
}  // namespace ov::proptest
