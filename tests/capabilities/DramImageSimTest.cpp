// Deleting a picture held in camera memory, on the real device control over the simulated camera:
// the current item is checked against the objects the module holds, the deletion removes the
// picture from the camera and withdraws it from the module, and a second deletion is refused.
#include <gtest/gtest.h>
#include <windows.h>

#include "PropertyFixture.h"
#include "ScriptedCamera.h"
#include "contracts/CapabilityIds.h"
#include "contracts/ErrorKinds.h"
#include "devicecontrol/COvRM5DeviceControl.h"
#include "tests/support/CameraControls.h"
#include "tests/support/SimCameraTest.h"

namespace ov::proptest {
namespace {

using DramImageSim = testsupport::SimCameraTest;

constexpr u32 kItem = kOvCapId_CurrentItemID;
constexpr u32 kDelete = kOvCapId_DeleteDramImage;

TEST_F(DramImageSim, ThePictureLeavesTheCameraAndTheModuleOnce) {
    OvSimObject picture{};
    const std::uint32_t handle = sim.OvSimAddObject(camera, &picture, 0);
    ASSERT_NE(0u, handle);
    testsupport::CameraControls controls;
    ASSERT_NO_FATAL_FAILURE(controls.Open());
    // What the camera's announcement of the picture does in the device control.
    controls.source->AddPendingObject(handle);

    PropertyBench bench(controls.source, static_cast<u32>(controls.id));
    bench.WithEvents()
        .WithSiblings({kOvCapId_MovRecInCardStatus, kOvCapId_SaveMedia})
        .With(ClassIdOf(kItem), kItem)
        .With(ClassIdOf(kDelete), kDelete);
    ASSERT_TRUE(bench.Create()) << bench.Object().error.GetCode();
    IOvUnknown* item = bench.Find(kItem);
    IOvUnknown* deletion = bench.Find(kDelete);

    // Nothing is pending under handle 0: the deletion is refused before the camera hears of it.
    EXPECT_EQ(kOvStep_Failed, Operate(deletion, kOvTARNCommand_CapStart, kOvTARNDataType_Null, 0));
    EXPECT_EQ(kOvErrorKind_BadValue, ErrorKind(deletion));
    EXPECT_EQ(kOvStep_Failed, Operate(item, kOvTARNCommand_CapSet, kOvTARNDataType_Unsigned, handle + 1));
    EXPECT_EQ(kOvErrorKind_BadValue, ErrorKind(item));

    ASSERT_EQ(kOvStep_Done, Operate(item, kOvTARNCommand_CapSet, kOvTARNDataType_Unsigned, handle));
    ASSERT_EQ(1, sim.OvSimObjectExists(camera, handle));
    ASSERT_EQ(kOvStep_Done, Operate(deletion, kOvTARNCommand_CapStart, kOvTARNDataType_Null, 0))
        << ErrorKind(deletion);
    EXPECT_EQ(0, sim.OvSimObjectExists(camera, handle)) << "gone from the camera's memory";

    // Its pending object was dropped: the handle names nothing any more.
    EXPECT_EQ(kOvStep_Failed, Operate(deletion, kOvTARNCommand_CapStart, kOvTARNDataType_Null, 0));
    EXPECT_EQ(kOvErrorKind_BadValue, ErrorKind(deletion));
    EXPECT_EQ(kOvStep_Failed, Operate(item, kOvTARNCommand_CapSet, kOvTARNDataType_Unsigned, handle));
}

}  // namespace
}  // namespace ov::proptest
