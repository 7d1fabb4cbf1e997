// The device object bound to the module's own OvDevCtrlEntry, with the simulated transport beside
// the executable: it opens and closes the real device layer.
// The enumeration, session and property walks against the simulated camera join here once the
// layer's command handlers 2 to 20 exist.
#include "device/DeviceLayer.h"
#include "device/object/IOvDevice.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace {

TEST(DeviceObjectSim, OpensAndClosesTheModulesDeviceLayer) {
    ov::device::DeviceLayer& layer = ov::device::DeviceLayer::Instance();
    ov::IOvDevice* device = nullptr;
    ASSERT_EQ(0, ov::CreateDevice(&device));
    ASSERT_NE(nullptr, device);

    ASSERT_TRUE(device->Initialize(GetModuleHandleW(nullptr)));
    EXPECT_TRUE(layer.IsOpen());
    EXPECT_TRUE(device->Initialize(GetModuleHandleW(nullptr)));   // already open: stays open
    EXPECT_TRUE(layer.IsOpen());

    EXPECT_TRUE(device->Terminate());
    EXPECT_FALSE(layer.IsOpen());
    std::int32_t kind = -1;
    device->GetLastError(&kind, nullptr, nullptr);
    EXPECT_EQ(0, kind);

    // Closed: the device list is empty without a device call, and the layer opens again.
    ov::DeviceListRecord list{};
    list.deviceCount = 3;
    EXPECT_TRUE(device->GetDeviceList(list));
    EXPECT_EQ(0, list.deviceCount);
    ASSERT_TRUE(device->Initialize(GetModuleHandleW(nullptr)));
    EXPECT_TRUE(layer.IsOpen());
    EXPECT_TRUE(device->Terminate());
    device->Destroy();
}

}  // namespace
