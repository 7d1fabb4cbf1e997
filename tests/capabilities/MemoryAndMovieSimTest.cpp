// On the real device control over the simulated camera: deleting a picture held in camera memory
// (the current item is checked against the objects the module holds, the deletion removes the
// picture from the camera and withdraws it from the module, a second deletion is refused), and the
// movie settings on the camera's own properties.
#include <gtest/gtest.h>
#include <windows.h>

#include "PropertyFixture.h"
#include "ScriptedCamera.h"
#include "contracts/CapabilityIds.h"
#include "contracts/ErrorKinds.h"
#include "contracts/PtpCodes.h"
#include "devicecontrol/plover/COvRM5DeviceControl.h"
#include "devicecontrol/DeviceControlState.h"
#include "tests/support/CameraControls.h"
#include "tests/support/SimCameraTest.h"

namespace ov::proptest {
namespace {

using DramImageSim = testsupport::SimCameraTest;
using MovieSettingsSim = testsupport::SimCameraTest;

constexpr u32 kItem = kOvCapId_CurrentItemID;
constexpr u32 kDelete = kOvCapId_DeleteDramImage;

TEST_F(DramImageSim, ThePictureLeavesTheCameraAndTheModuleOnce) {
    testsupport::CameraControls controls;
    ASSERT_NO_FATAL_FAILURE(controls.Open());
    OvSimObject picture{};
    picture.size = 64u << 20;  // large: the transfer the announcement queues is still running
    const std::uint32_t handle = sim.OvSimAddObject(camera, &picture, ptp::ev::kObjectAddedInSdram);
    ASSERT_NE(0u, handle);
    // The module's poll: the camera's announcement queues the picture in the device layer, and the
    // device control describes it and holds it pending (its event dispatch needs a host's source object).
    ASSERT_FALSE(SharedDeviceControlState().device->PollEvents(controls.id, 0)) << "an event: the new picture";
    ASSERT_TRUE(controls.source->CacheObjectInfo(ObjectIdTriple{static_cast<u32>(controls.id), 0, handle}));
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
    const std::size_t before = sim.Transactions().size();
    ASSERT_EQ(kOvStep_Done, Operate(deletion, kOvTARNCommand_CapStart, kOvTARNDataType_Null, 0))
        << ErrorKind(deletion);
    EXPECT_EQ(0, sim.OvSimObjectExists(camera, handle)) << "gone from the camera's memory";
    bool deleted = false;
    const auto log = sim.Transactions();
    for (std::size_t i = before; i < log.size(); ++i) {
        deleted = deleted || (log[i].operation == ptp::op::kDeleteImage && log[i].params[0] == handle);
    }
    EXPECT_TRUE(deleted) << "the camera was asked to delete it";

    // Marked deleted: a second deletion is refused as of an object deleted, without asking the camera.
    const std::size_t afterDeletion = sim.Transactions().size();
    EXPECT_EQ(kOvStep_Failed, Operate(deletion, kOvTARNCommand_CapStart, kOvTARNDataType_Null, 0));
    EXPECT_EQ(kOvErrorKind_ObjectDeleted, ErrorKind(deletion));
    EXPECT_EQ(afterDeletion, sim.Transactions().size());
    EXPECT_EQ(kOvStep_Failed, Operate(item, kOvTARNCommand_CapSet, kOvTARNDataType_Unsigned, handle));
}

// The movie settings read their camera properties at Initialize and on a get: every one of them is
// one the simulated camera holds, and a write reaches it.
TEST_F(MovieSettingsSim, TheMovieSettingsAreTheCamerasOwn) {
    testsupport::CameraControls controls;
    ASSERT_NO_FATAL_FAILURE(controls.Open());
    const u32 classes[] = {kOvCapId_MovieScreenSize,     kOvCapId_MovieRecMicrophone,     kOvCapId_MovieImageQuality,
                           kOvCapId_MovieRecDestination, kOvCapId_MovieRecFrameCount,     kOvCapId_MovieRecMicrophoneValue,
                           kOvCapId_MovieRecordingZone,  kOvCapId_MovieReleaseButton,     kOvCapId_MovieWindNoiseReduction,
                           kOvCapId_MovieShutterSpeed,   kOvCapId_MovieAperture,          kOvCapId_MovieSensitivity,
                           kOvCapId_MovieExposureComp,   kOvCapId_MovieISOControl,        kOvCapId_MovieISOAutoHiLimit,
                           kOvCapId_ISOAutoShutterTimeAutoValue};
    PropertyBench bench(controls.source, static_cast<u32>(controls.id));
    bench.WithEvents()
        .WithSiblings({kOvCapId_MovRecInCardStatus, kOvCapId_SpotWBMode, kOvCapId_EVInterval, kOvCapId_ExposureMode,
                       kOvCapId_UserMode1, kOvCapId_UserMode2, kOvCapId_UserMode3, kOvCapId_Aperture,
                       kOvCapId_FlexibleProgram, kOvCapId_LiveViewStatus, kOvCapId_LiveViewSelector, kOvCapId_LensInfo,
                       kOvCapId_MovieLogOutput, kOvCapId_ISOAutoShutterTime})
        .WithBooleanSibling(kOvCapId_RetractableLensWarningStatus)
        .WithBooleanSibling(kOvCapId_IsoControl);
    for (u32 id : classes) bench.With(ClassIdOf(id), id);
    ASSERT_TRUE(bench.Create()) << bench.Object().error.GetCode();
    for (u32 id : classes) {
        SCOPED_TRACE(FindPropertyClassByCapability(id)->name);
        TARNCapInfoRecord info{};
        ASSERT_TRUE(static_cast<IOvCapability*>(bench.Find(id))->GetCapInfo(&info));
        if ((info.operations & kOvTARNCapOperation_Get) == 0) continue;
        union {
            u32 value;
            TARNRangeRecord range;
            TARNEnumRecord list;
            u32 flag;
        } out{};
        const u32 dataType = info.capType == kOvTARNCapType_Range  ? kOvTARNDataType_RangePtr
                             : info.capType == kOvTARNCapType_Enum  ? kOvTARNDataType_EnumPtr
                             : info.capType == kOvTARNCapType_Boolean ? kOvTARNDataType_BooleanPtr
                                                                      : kOvTARNDataType_UnsignedPtr;
        EXPECT_EQ(kOvStep_Done, Operate(bench.Find(id), kOvTARNCommand_CapGet, dataType, Ptr(&out))) << ErrorKind(bench.Find(id));
    }
    IOvUnknown* microphone = bench.Find(kOvCapId_MovieRecMicrophone);
    ASSERT_EQ(kOvStep_Done, Operate(microphone, kOvTARNCommand_CapSet, kOvTARNDataType_Unsigned, 5));
    u32 value = 0;
    ASSERT_EQ(kOvStep_Done, Operate(microphone, kOvTARNCommand_CapGet, kOvTARNDataType_UnsignedPtr, Ptr(&value)));
    EXPECT_EQ(5u, value);
}

}  // namespace
}  // namespace ov::proptest
