// The device tool makes a present device appear in the system's device scan and removes it again.
// Uses ids no camera-control module looks for, so tests running beside it see no camera.
#include <gtest/gtest.h>

#include "sim/devtool/DevicePresence.h"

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
