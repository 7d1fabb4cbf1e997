// Camlet's sensitivity and white-balance classes over the real device control and the simulated camera:
// what the host chooses reaches the camera in the camera's own values, and the camera's values come
// back in the module's; the preset data's block is what the camera receives.
#include <string>

#include "CamletPropertyFixture.h"
#include "contracts/CapabilityIds.h"
#include "contracts/PtpCodes.h"
#include "contracts/TarnRecords.h"

namespace ov::curlew::proptest {
namespace {

using Texts = std::vector<std::string>;
using WhiteBalanceSim = CamletPropertySimTest;

TEST_F(WhiteBalanceSim, TheSensitivityListsTheCamerasValuesAfterAutoAndWritesTheChosenOne) {
    // Mode 4 is the lowest with "Auto" in the list, so the camera's first value moves to index 1.
    // The bench lives in an inner block and is gone before the start values, which are global, are
    // cleared for the next test.
    g_siblingStartValues[kOvCapId_ExposureMode] = 4;
    {
        PropertyBench bench(Source(), static_cast<u32>(DeviceId()));
        bench.WithEvents().WithSiblings({kOvCapId_ExposureMode, kOvCapId_EffectMode});
        bench.WithBooleanSibling(kOvCapId_InfoDisplayErrStatus);
        WithCamletClass(bench, kOvCapId_Sensitivity);
        ASSERT_TRUE(bench.Create()) << bench.Object().error.GetCode();
        IOvUnknown* cap = bench.Find(kOvCapId_Sensitivity);

        const Texts labels = Labels(cap);
        ASSERT_EQ(labels, (Texts{"Auto", "100", "125", "160", "200", "250", "320", "400", "500", "640", "800", "1000",
                                 "1250", "1600", "2000", "2500", "3200", "4000", "5000", "6400"}));
        // With "Auto" at 0 and "100" at 1, index 7 is "400". The simulated camera must then hold
        // the number 400 itself, not the index and not the module's own code for that sensitivity.
        ASSERT_EQ(SetIndex(cap, 7), kOvStep_Done) << ErrorKind(cap);  // "400"
        i64 onCamera = 0;
        ASSERT_NE(sim.OvSimGetProperty(camera, ptp::dpc::kExposureIndex, &onCamera), 0);
        EXPECT_EQ(onCamera, 400);
        EXPECT_EQ(Labels(cap)[CurrentIndex(cap)], "400");
    }
    g_siblingStartValues.clear();
}

TEST_F(WhiteBalanceSim, UsePhotoReachesTheCameraAsItsPresetModeWithNumber1AndReadsBack) {
    g_siblingStartValues[kOvCapId_ExposureMode] = 1;
    {
        PropertyBench bench(Source(), static_cast<u32>(DeviceId()));
        bench.WithEvents().WithSiblings({kOvCapId_ExposureMode, kOvCapId_MovRecInCardStatus, kOvCapId_HDRMode});
        bench.WithBooleanSibling(kOvCapId_InfoDisplayErrStatus);
        WithCamletClass(bench, kOvCapId_WBMode);
        ASSERT_TRUE(bench.Create()) << bench.Object().error.GetCode();
        IOvUnknown* cap = bench.Find(kOvCapId_WBMode);
        // The mode before the write is kept for comparison, so the test can tell that the camera's
        // mode moved without naming the camera's own code for its preset mode.
        i64 before = 0;
        ASSERT_NE(sim.OvSimGetProperty(camera, ptp::dpc::kWhiteBalance, &before), 0);

        ASSERT_EQ(SetIndex(cap, 8), kOvStep_Done) << ErrorKind(cap);  // "Use Photo"
        // The number starts at -1, so a property that was not filled in cannot pass for the
        // expected 1.
        i64 number = -1, mode = 0;
        ASSERT_NE(sim.OvSimGetProperty(camera, ptp::dpc::kWBPresetNumber, &number), 0);
        ASSERT_NE(sim.OvSimGetProperty(camera, ptp::dpc::kWhiteBalance, &mode), 0);
        EXPECT_EQ(number, 1);
        EXPECT_NE(mode, before);
        // Read again from the camera as a report of a change makes it.
        ASSERT_TRUE(Push(cap));
        EXPECT_EQ(ValueOf(cap), 14);
    }
    g_siblingStartValues.clear();
}

TEST_F(WhiteBalanceSim, TheGainsOfTheSelectedPresetAndTheBlockTheCameraReceives) {
    // One word holds both gains in steps of 1/256. The upper half 0x0180 is 384, a red gain of
    // 1.5; the lower half 0x0100 is 256, a blue gain of 1.0.
    ASSERT_NE(sim.OvSimSetProperty(camera, ptp::dpc::kWBGainD026, 0x01800100), 0);
    PropertyBench bench(Source(), static_cast<u32>(DeviceId()));
    bench.WithEvents().WithSiblings({kOvCapId_MovRecInCardStatus});
    for (u32 id : {kOvCapId_WBPresetNumber, kOvCapId_WBGainRed, kOvCapId_WBGainBlue, kOvCapId_WBPresetData}) {
        WithCamletClass(bench, id);
    }
    ASSERT_TRUE(bench.Create()) << bench.Object().error.GetCode();

    // Choosing the number is what makes the gains read the word set above, so this has to come
    // before the ranges are taken.
    ASSERT_EQ(SetIndex(bench.Find(kOvCapId_WBPresetNumber), 1), kOvStep_Done);  // "Use Photo": property 0xD026
    const TARNRangeRecord red = RangeOf(bench.Find(kOvCapId_WBGainRed));
    const TARNRangeRecord blue = RangeOf(bench.Find(kOvCapId_WBGainBlue));
    EXPECT_DOUBLE_EQ(RealOf(bench.Find(kOvCapId_WBGainRed)), 1.5);
    EXPECT_DOUBLE_EQ(RealOf(bench.Find(kOvCapId_WBGainBlue)), 1.0);
    EXPECT_EQ(red.stepIndex, 384u);
    EXPECT_EQ(blue.stepIndex, 256u);
    // Steps run from 0 to 2047, which makes 2048 of them, and the largest gain is 2047/256, a
    // little under 8.
    EXPECT_DOUBLE_EQ(red.maximum, 2047 / 256.0);
    EXPECT_EQ(red.stepCount, 2048u);

    // The largest block the camera takes goes out whole, with its gains.
    std::vector<u8> block(13440, 0x3C);
    // The record carries the address of the block, not its bytes, so the vector has to stay alive
    // and unmoved until the set returns.
    TARNWBPresetDataRecord preset{0, 0x01800100, static_cast<u32>(block.size()), 0, HostAddress(block.data())};
    const std::size_t mark = sim.Transactions().size();
    IOvUnknown* data = bench.Find(kOvCapId_WBPresetData);
    ASSERT_EQ(Operate(data, kOvTARNCommand_CapSet, kOvTARNDataType_GenericPtr, Ptr(&preset)), kOvStep_Done)
        << ErrorKind(data);
    const auto sent = sim.Transactions();
    // Exactly one transaction may follow the mark: the block is not split, and no other request
    // goes with it. Gains and size travel as the second and third parameters, and the transferred
    // length must equal the full 13440 bytes.
    ASSERT_EQ(sent.size(), mark + 1);
    const OvSimLogEntry& e = sent.back();
    EXPECT_EQ(e.operation, ptp::op::kSetWBPresetData);
    ASSERT_EQ(e.paramCount, 3u);
    EXPECT_EQ(e.params[1], 0x01800100u);
    EXPECT_EQ(e.params[2], 13440u);
    EXPECT_EQ(e.dataPhase, 2u);
    EXPECT_EQ(e.dataTransferred, 13440u);
    EXPECT_EQ(e.response, ptp::rc::kOk);
}

TEST_F(WhiteBalanceSim, TheSceneModeIsReadAndWrittenInTheSceneExposureMode) {
    // In this mode the scene mode has its Set operation; in others the write below would be
    // refused before it reached the camera.
    g_siblingStartValues[kOvCapId_ExposureMode] = 14;
    {
        PropertyBench bench(Source(), static_cast<u32>(DeviceId()));
        bench.WithEvents().WithSiblings({kOvCapId_ExposureMode, kOvCapId_MovRecInCardStatus});
        WithCamletClass(bench, kOvCapId_SceneMode);
        ASSERT_TRUE(bench.Create()) << bench.Object().error.GetCode();
        IOvUnknown* cap = bench.Find(kOvCapId_SceneMode);
        EXPECT_EQ(ValueOf(cap), 13) << "the camera's, not the 18 of the start";
        // This property is a plain unsigned value, so the 5 is the scene itself and not an index
        // into a list. The camera receives the same number.
        ASSERT_EQ(Operate(cap, kOvTARNCommand_CapSet, kOvTARNDataType_Unsigned, 5), kOvStep_Done) << ErrorKind(cap);
        i64 onCamera = 0;
        ASSERT_NE(sim.OvSimGetProperty(camera, ptp::dpc::kSceneMode, &onCamera), 0);
        EXPECT_EQ(onCamera, 5);
    }
    g_siblingStartValues.clear();
}

}  // namespace
}  // namespace ov::curlew::proptest
