// Camlet's values that behave as the first module's classes of the same names: each made by Camlet's
// factory from its own class id (two differ from the first module's) and describing itself, and the
// camera's words reaching a host's Get over the simulated camera.
#include <gtest/gtest.h>

#include "CamletPropertyFixture.h"
#include "contracts/CapabilityIds.h"
#include "contracts/PtpCodes.h"

namespace ov::curlew::proptest {
namespace {

using PlainValuesSim = CamletPropertySimTest;

TEST_F(PlainValuesSim, EachIsMadeFromItsClassIdDescribesItselfAndReadsTheCamera) {
    ASSERT_NE(sim.OvSimSetProperty(camera, ptp::dpc::kISOControlSensitivity, 800), 0);
    ASSERT_NE(sim.OvSimSetProperty(camera, ptp::dpc::kRetractableLensWarningStatus, 1), 0);
    ASSERT_NE(sim.OvSimSetProperty(camera, ptp::dpc::kLockFocus, 1), 0);
    {
        PropertyBench bench(Source(), static_cast<u32>(DeviceId()));
        bench.WithEvents().WithSiblings({kOvCapId_ExternalFlashStatus});
        const CapInfoRow rows[] = {
            {kOvCapId_LockFocus, kOvTARNCapType_Boolean, 4, 2, "Lock Focus"},
            {kOvCapId_RemainContinuousShooting, kOvTARNCapType_Unsigned, 4, 18, "Remain Continuous Shooting Count"},
            {kOvCapId_ExternalFlashSort, kOvTARNCapType_Unsigned, 4, 2, "External Flash Sort"},
            {kOvCapId_CurrentItemID, kOvTARNCapType_Unsigned, 4, 6, "Current ItemID"},
            {kOvCapId_RetractableLensWarningStatus, kOvTARNCapType_Boolean, 4, 18, "Retractable Lens Warning Status"},
            {kOvCapId_ISOControlSensitivity, kOvTARNCapType_Unsigned, 4, 2, "ISO Control Sensitivity"},
        };
        for (const CapInfoRow& row : rows) WithCamletClass(bench, row.id);
        ASSERT_TRUE(bench.Create()) << bench.Object().error.GetCode();
        for (const CapInfoRow& row : rows) ExpectCapInfo(bench.Find(row.id), row);

        u32 iso = 0;
        ASSERT_EQ(kOvStep_Done, Operate(bench.Find(kOvCapId_ISOControlSensitivity), kOvTARNCommand_CapGet,
                                        kOvTARNDataType_UnsignedPtr, Ptr(&iso)));
        EXPECT_EQ(800u, iso);
        for (u32 id : {kOvCapId_RetractableLensWarningStatus, kOvCapId_LockFocus}) {
            SCOPED_TRACE(id);
            u32 on = 0;
            ASSERT_EQ(kOvStep_Done, Operate(bench.Find(id), kOvTARNCommand_CapGet, kOvTARNDataType_BooleanPtr, Ptr(&on)));
            EXPECT_EQ(1u, on);
        }
    }
}

}  // namespace
}  // namespace ov::curlew::proptest
