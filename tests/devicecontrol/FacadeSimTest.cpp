// The facade on the module's own device object and the real device layer, with the simulated
// transport beside the executable.
#include <gtest/gtest.h>
#include <windows.h>

#include "contracts/ErrorKinds.h"
#include "device/plover/session/ModuleState.h"
#include "devicecontrol/plover/COvRM5DeviceControl.h"
#include "os/ModulePath.h"
#include "tests/support/CameraControls.h"
#include "tests/support/PluggedCamera.h"
#include "tests/support/SimLibrary.h"

#include <string>

namespace ov::test {
namespace {

using testsupport::NewDeviceControl;

TEST(FacadeSim, TheModulesControlOpensAndClosesTheDeviceLayer) {
    device::ModuleState& layer = device::ModuleState::Instance();
    COvRM5DeviceControl* module = NewDeviceControl();
    module->SetInstanceHandle(GetModuleHandleW(nullptr));
    ASSERT_TRUE(module->Initialize());
    ASSERT_TRUE(module->Open());
    EXPECT_TRUE(layer.IsOpen());

    // A source's control shares the device object and never reaches the camera for an unlisted id.
    COvRM5DeviceControl* source = NewDeviceControl();
    ASSERT_TRUE(source->Initialize());
    DeviceValueRecord r{};
    r.deviceId = 1;
    EXPECT_FALSE(source->Capture(&r));
    EXPECT_EQ(kOvErrorKind_BadValue, source->Error().Record().kind);

    // The host closes the module first: the layer closes, the source still closes cleanly.
    module->Close();
    EXPECT_FALSE(layer.IsOpen());
    EXPECT_EQ(nullptr, SharedDeviceControlState().device);
    source->CloseDevice(1);
    EXPECT_FALSE(source->IsDeviceOpen(1));
    EXPECT_EQ(kOvErrorKind_BadValue, source->Error().Record().kind);

    // A later module open makes a new device object and opens the layer again.
    ASSERT_TRUE(module->Initialize());
    ASSERT_TRUE(module->Open());
    EXPECT_TRUE(layer.IsOpen());
    module->Close();
    EXPECT_FALSE(layer.IsOpen());
    source->Release();
    module->Release();
}

using testsupport::Ids;

TEST(FacadeSim, APluggedCameraIsListedAndTakesCameraCommands) {
    testsupport::SimLibrary sim;
    ASSERT_TRUE(sim.Load());
    ASSERT_TRUE(sim.OvSimReset());
    testsupport::PluggedCamera plugged;
    testsupport::CameraControls controls;
    controls.module = NewDeviceControl();
    COvRM5DeviceControl* module = controls.module;
    module->SetInstanceHandle(GetModuleHandleW(nullptr));
    ASSERT_TRUE(module->Initialize());
    ASSERT_TRUE(module->Open());

    // No camera: the enumeration succeeds and lists none.
    ASSERT_TRUE(module->EnumerateDevices());
    OvRef<IOvIDIterator> none(module->CreateDeviceIterator());
    EXPECT_TRUE(Ids(none.get()).empty());

    module->Close();

    // The camera plugged in before the module opens, as the host finds it.
    ASSERT_TRUE(plugged.PlugIn());
    ASSERT_NE(0u, sim.OvSimAddCamera(nullptr));
    ASSERT_NO_FATAL_FAILURE(controls.OpenModule());
    const i32 id = controls.id;
    SourceNameRecord name{};
    name.deviceId = static_cast<u32>(id);
    EXPECT_TRUE(module->GetDeviceName(&name));
    EXPECT_NE('\0', name.name[0]);

    ASSERT_NO_FATAL_FAILURE(controls.OpenSource());
    COvRM5DeviceControl* source = controls.source;
    EXPECT_EQ(1, controls.flags);
    DeviceValueRecord r{};
    r.deviceId = id;
    ASSERT_TRUE(source->GetLockCamera(&r));
    EXPECT_EQ(0, r.value.current);
    ASSERT_TRUE(source->LockCamera(&r)) << source->Error().Record().kind;
    ASSERT_TRUE(source->GetLockCamera(&r));
    EXPECT_EQ(1, r.value.current);
    ASSERT_TRUE(source->UnlockCamera(&r));
    ObjectDateTime clock{};
    ASSERT_TRUE(source->GetClockDateTime(id, &clock)) << source->Error().Record().kind;
    EXPECT_GE(clock.year, 2000);
}

TEST(FacadeSim, CameraPropertiesAreReadAndWrittenThroughTheWrappers) {
    testsupport::SimLibrary sim;
    ASSERT_TRUE(sim.Load());
    ASSERT_TRUE(sim.OvSimReset());
    testsupport::PluggedCamera plugged;
    ASSERT_TRUE(plugged.PlugIn());
    const u32 camera = sim.OvSimAddCamera(nullptr);
    ASSERT_NE(0u, camera);
    ASSERT_TRUE(sim.OvSimSetProperty(camera, 0x5001, 63));  // battery level

    testsupport::CameraControls controls;
    ASSERT_NO_FATAL_FAILURE(controls.Open());
    COvRM5DeviceControl* source = controls.source;
    const i32 id = controls.id;

    DeviceValueRecord r{};
    r.deviceId = id;
    ASSERT_TRUE(source->CallWrapper(WrapperPosition::GetBatteryLevel, &r)) << source->Error().Record().kind;
    EXPECT_EQ(63, r.value.current);

    // The live-view picture size: written, then read back as the camera now holds it.
    r = DeviceValueRecord{};
    r.deviceId = id;
    r.value.current = 3;
    ASSERT_TRUE(source->CallWrapper(WrapperPosition::SetLiveViewImageSize, &r)) << source->Error().Record().kind;
    std::int64_t held = 0;
    ASSERT_TRUE(sim.OvSimGetProperty(camera, 0xD1AC, &held));
    EXPECT_EQ(3, held);
    r = DeviceValueRecord{};
    r.deviceId = id;
    ASSERT_TRUE(source->CallWrapper(WrapperPosition::GetLiveViewImageSize, &r));
    EXPECT_EQ(3, r.value.current);
}

}  // namespace
}  // namespace ov::test
