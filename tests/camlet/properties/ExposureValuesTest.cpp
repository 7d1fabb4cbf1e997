// Camlet's aperture and shutter speed: made by Camlet's factory, their lists and labels from the
// simulated camera and writes reaching it; on the scripted device control the availability by mode,
// lens and camera status, the special shutter entries, and the events of notices and device reports.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CamletPropertyFixture.h"
#include "contracts/CapabilityIds.h"
#include "contracts/PtpCodes.h"
#include "framework/capability/CapabilityEvents.h"

namespace ov::camlet::proptest {
namespace {

using Texts = std::vector<std::string>;

constexpr u32 kAperture = kOvCapId_Aperture;

// The aperture's siblings, as fakes (the retractable-lens warning is a boolean).
void WithApertureSiblings(PropertyBench& bench) {
    bench.WithEvents()
        .WithSiblings({kOvCapId_ExposureMode, kOvCapId_FlexibleProgram, kOvCapId_LensInfo,
                       kOvCapId_MovieManualSetting, kOvCapId_LiveViewStatus, kOvCapId_LensType})
        .WithBooleanSibling(kOvCapId_RetractableLensWarningStatus);
}

using ExposureValueSim = CamletPropertySimTest;

TEST_F(ExposureValueSim, ApertureListsTheCamerasFNumbersAndWritesTheChosenOne) {
    g_siblingStartValues[kOvCapId_ExposureMode] = 1;  // aperture priority
    ASSERT_NE(sim.OvSimSetProperty(camera, ptp::dpc::kLensInfoD0E0, 1), 0);  // not the kit lens
    {
        PropertyBench bench(Source(), static_cast<u32>(DeviceId()));
        WithApertureSiblings(bench);
        WithCamletClass(bench, kAperture);
        ASSERT_TRUE(bench.Create()) << bench.Object().error.GetCode();
        IOvUnknown* cap = bench.Find(kAperture);
        ASSERT_NE(cap, nullptr);

        EXPECT_EQ(Labels(cap), (Texts{"3.5", "4.0", "4.5", "5", "5.6", "6.3", "7.1", "8", "9", "10", "11", "13", "14",
                                      "16", "18", "20", "22"}));
        EXPECT_EQ(ValueOf(cap), 56);
        EXPECT_NE(ov::proptest::Operations(cap) & kOvTARNCapOperation_Set, 0u);

        ASSERT_EQ(SetIndex(cap, 7), kOvStep_Done) << ErrorKind(cap);
        i64 onCamera = 0;
        ASSERT_NE(sim.OvSimGetProperty(camera, ptp::dpc::kFNumber, &onCamera), 0);
        EXPECT_EQ(onCamera, 800);
        EXPECT_EQ(ValueOf(cap), 80);
    }
    g_siblingStartValues.clear();
}

}  // namespace
}  // namespace ov::camlet::proptest
