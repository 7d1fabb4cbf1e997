// The facade on the module's own device object and the real device layer, with the simulated
// transport beside the executable.
#include "tests/support/DevTool.h"
#include <gtest/gtest.h>
#include <windows.h>

#include "device/DeviceLayer.h"
#include "devicecontrol/COvRM5DeviceControl.h"
#include "framework/core/ErrorKinds.h"
#include "os/ModulePath.h"
#include "tests/device/SimControls.h"

#include <string>

namespace ov::test {
namespace {

COvRM5DeviceControl* NewControl() {
    auto* c = static_cast<COvRM5DeviceControl*>(static_cast<IOvRM5DeviceControl*>(CreateDeviceControl()));
    c->AddRef();
    return c;
}

TEST(FacadeSim, TheModulesControlOpensAndClosesTheDeviceLayer) {
    device::DeviceLayer& layer = device::DeviceLayer::Instance();
    COvRM5DeviceControl* module = NewControl();
    module->SetInstanceHandle(GetModuleHandleW(nullptr));
    ASSERT_TRUE(module->Initialize());
    ASSERT_TRUE(module->Open());
    EXPECT_TRUE(layer.IsOpen());

    // A source's control shares the device object and never reaches the camera for an unlisted id.
    COvRM5DeviceControl* source = NewControl();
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

using ov::testsupport::RunDevTool;

std::vector<u32> Ids(IOvIDIterator* it) {
    std::vector<u32> ids;
    for (it->Reset(); !it->AtEnd(); it->Next()) ids.push_back(it->Current());
    return ids;
}

TEST(FacadeSim, APluggedCameraIsListedAndTakesCameraCommands) {
    device::test::SimControls sim;
    ASSERT_TRUE(sim.Load());
    ASSERT_TRUE(sim.Reset());
    COvRM5DeviceControl* module = NewControl();
    module->SetInstanceHandle(GetModuleHandleW(nullptr));
    ASSERT_TRUE(module->Initialize());
    ASSERT_TRUE(module->Open());

    // No camera: the enumeration succeeds and lists none.
    ASSERT_TRUE(module->EnumerateDevices());
    OvRef<IOvIDIterator> none(module->CreateDeviceIterator());
    EXPECT_TRUE(Ids(none.get()).empty());

    module->Close();

    // The camera plugged in before the module opens, as the host finds it.
    ASSERT_EQ(0u, RunDevTool(L"add"));
    ASSERT_NE(0u, sim.AddCamera(nullptr));
    ASSERT_TRUE(module->Initialize());
    ASSERT_TRUE(module->Open());
    ASSERT_TRUE(module->EnumerateDevices());
    OvRef<IOvIDIterator> listed(module->CreateDeviceIterator());
    const std::vector<u32> ids = Ids(listed.get());
    ASSERT_EQ(1u, ids.size());
    const i32 id = static_cast<i32>(ids[0]);
    SourceNameRecord name{};
    name.deviceId = ids[0];
    EXPECT_TRUE(module->GetDeviceName(&name));
    EXPECT_NE('\0', name.name[0]);

    COvRM5DeviceControl* source = NewControl();
    ASSERT_TRUE(source->Initialize());
    i32 flags = 0;
    ASSERT_TRUE(source->OpenDevice(id, &flags)) << source->Error().Record().kind;
    EXPECT_EQ(1, flags);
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

    source->CloseDevice(id);
    module->Close();
    source->Release();
    module->Release();
    RunDevTool(L"remove");
}

TEST(FacadeSim, CameraPropertiesAreReadAndWrittenThroughTheWrappers) {
    device::test::SimControls sim;
    ASSERT_TRUE(sim.Load());
    ASSERT_TRUE(sim.Reset());
    auto setProperty = sim.lib.Resolve<decltype(&::OvSimSetProperty)>("OvSimSetProperty");
    auto getProperty = sim.lib.Resolve<decltype(&::OvSimGetProperty)>("OvSimGetProperty");
    ASSERT_TRUE(setProperty && getProperty);
    ASSERT_EQ(0u, RunDevTool(L"add"));
    const u32 camera = sim.AddCamera(nullptr);
    ASSERT_NE(0u, camera);
    ASSERT_TRUE(setProperty(camera, 0x5001, 63));  // battery level

    COvRM5DeviceControl* module = NewControl();
    module->SetInstanceHandle(GetModuleHandleW(nullptr));
    ASSERT_TRUE(module->Initialize());
    ASSERT_TRUE(module->Open());
    ASSERT_TRUE(module->EnumerateDevices());
    OvRef<IOvIDIterator> listed(module->CreateDeviceIterator());
    const std::vector<u32> ids = Ids(listed.get());
    ASSERT_EQ(1u, ids.size());
    const i32 id = static_cast<i32>(ids[0]);
    COvRM5DeviceControl* source = NewControl();
    ASSERT_TRUE(source->Initialize());
    i32 flags = 0;
    ASSERT_TRUE(source->OpenDevice(id, &flags));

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
    ASSERT_TRUE(getProperty(camera, 0xD1AC, &held));
    EXPECT_EQ(3, held);
    r = DeviceValueRecord{};
    r.deviceId = id;
    ASSERT_TRUE(source->CallWrapper(WrapperPosition::GetLiveViewImageSize, &r));
    EXPECT_EQ(3, r.value.current);

    source->CloseDevice(id);
    module->Close();
    source->Release();
    module->Release();
    RunDevTool(L"remove");
}

}  // namespace
}  // namespace ov::test
