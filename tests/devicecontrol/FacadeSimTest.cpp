// The facade on the module's own device object and the real device layer, with the simulated
// transport beside the executable.
#include <gtest/gtest.h>
#include <windows.h>

#include "device/DeviceLayer.h"
#include "devicecontrol/COvRM5DeviceControl.h"
#include "framework/core/ErrorKinds.h"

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

}  // namespace
}  // namespace ov::test
