// The device tool makes a present device appear in the system's device scan and removes it again.
// Mostly with ids no camera-control module looks for; the devices a module would take for a camera
// (PTP-IP, a body's ids) are present only for a moment, under the present-camera lock like every test
// that plugs a camera in.
#include <gtest/gtest.h>

#include "sim/devtool/DevicePresence.h"
#include "sim/devtool/RunDevTool.h"
#include "sim/model/Identity.h"

using namespace ov::sim;

TEST(SimDevTool, AddedDeviceIsPresentWithItsHardwareIdUntilRemoved) {
    for (const char* cls : {"Image", "WPD"}) {
        SimDeviceSpec spec;
        spec.setupClass = cls;
        spec.vendorId = 0x3C7A;
        spec.productId = 0xFFF1;
        spec.friendlyName = "test device";
        std::string error;
        RemoveSimDevices(spec, error);
        ASSERT_TRUE(EnsureSetupClass(cls, error)) << error;
        ASSERT_EQ(CountSimDevices(spec), 0) << cls;
        ASSERT_TRUE(AddSimDevice(spec, error)) << cls << ": " << error;
        EXPECT_EQ(CountSimDevices(spec), 1) << cls;
        SimDeviceSpec other = spec;
        other.productId = 0xFFF2;
        EXPECT_EQ(CountSimDevices(other), 0) << cls;
        error.clear();
        EXPECT_EQ(RemoveSimDevices(spec, error), 1) << error;
        EXPECT_EQ(CountSimDevices(spec), 0) << cls;
    }
}

TEST(SimDevTool, HardwareIdCarriesUpperCaseHexIds) {
    EXPECT_EQ(SimHardwareId(0x3C7A, 0x0A51), "USB\\VID_3C7A&PID_0A51&REV_0100");
}

TEST(SimDevTool, UnknownClassIsRefused) {
    std::string error;
    EXPECT_FALSE(EnsureSetupClass("NoSuchClassAtAll", error));
    EXPECT_FALSE(error.empty());
}

// A camera reached over the network: its hardware id names PTP-IP and carries no USB ids, and it is
// counted and removed apart from a USB device with the same product id.
TEST(SimDevTool, PtpIpDeviceIsPresentWithoutUsbIds) {
    EXPECT_EQ(SimPtpIpHardwareId(0x0A61), "PTPIP\\ORVEL&PID_0A61");
    SimDeviceSpec usb;
    usb.setupClass = "WPD";
    usb.vendorId = 0x3C7A;
    usb.productId = 0xFFF3;
    SimDeviceSpec network = usb;
    network.ptpip = true;
    std::string error;
    RemoveSimDevices(network, error);
    ASSERT_TRUE(AddSimDevice(network, error)) << error;
    EXPECT_EQ(CountSimDevices(network), 1);
    EXPECT_EQ(CountSimDevices(usb), 0);
    EXPECT_EQ(RemoveSimDevices(usb, error), 0);
    EXPECT_EQ(RemoveSimDevices(network, error), 1) << error;
    EXPECT_EQ(CountSimDevices(network), 0);
}

// The device tool presents a body of either family by its model name.
TEST(SimDevTool, ToolPresentsTheBodyOfTheModelName) {
    SimDeviceSpec spec;
    spec.setupClass = "Image";
    spec.vendorId = kUsbVendorId;
    spec.productId = kCurlewModels[1].usbProductId;
    ASSERT_EQ(ov::sim::RunDevTool(L"add --class Image --model curlew30"), 0u);
    EXPECT_EQ(CountSimDevices(spec), 1);
    EXPECT_EQ(ov::sim::RunDevTool(L"remove --class Image --model curlew30"), 0u);
    EXPECT_EQ(CountSimDevices(spec), 0);
    spec.ptpip = true;
    ASSERT_EQ(ov::sim::RunDevTool(L"add --class Image --model curlew30 --transport ptpip"), 0u);
    EXPECT_EQ(CountSimDevices(spec), 1);
    EXPECT_EQ(ov::sim::RunDevTool(L"remove --class Image --model curlew30 --transport ptpip"), 0u);
    EXPECT_EQ(CountSimDevices(spec), 0);
    EXPECT_NE(ov::sim::RunDevTool(L"add --model nosuchbody"), 0u);
}
