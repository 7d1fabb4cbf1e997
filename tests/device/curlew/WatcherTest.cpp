// Camlet's camera detection on the shared watcher: which present devices its scans count (its four
// bodies by vendor and product id, or a network camera), the hidden window's suspend answer and its
// rescan on a device change, and that neither module's watcher counts the other family's camera.
#include "device/curlew/CurlewDevices.h"
#include "device/DeviceWatcher.h"
#include "device/MakerIdentity.h"
#include "tests/device/DeviceNodes.h"
#include <gtest/gtest.h>
#include <windows.h>
#include <dbt.h>
#include <string>

using ov::device::DeviceWatcher;
using ov::device::test::kTestCameraClass;
using ov::device::test::TestDeviceNode;

namespace {

std::string UsbId(const char* product) {
    return std::string("USB\\VID_") + ov::device::kMakerUsbVendorId + "&PID_" + product + "&REV_0100";
}

LRESULT SuspendQuery(HWND window) { return SendMessageW(window, WM_POWERBROADCAST, PBT_APMQUERYSUSPEND, 0); }

}  // namespace

TEST(CamletWatcher, CountsItsOwnCamerasRescansOnChangesAndRefusesSuspendWhileOneIsThere) {
    DeviceWatcher watcher(ov::curlew::CurlewDevices());
    watcher.Init(GetModuleHandleW(nullptr));
    ASSERT_TRUE(watcher.Start());
    watcher.UseScanClass(kTestCameraClass);
    const HWND window = watcher.Window();
    const std::string prefix = std::string(kTestCameraClass) + "\\CURLEW\\";

    // Devices that are not its cameras: the vendor with another product (CamletB's camera and one
    // nobody makes), another vendor with a curlew product id.
    const std::string others[] = {UsbId("0A51"), UsbId("0A65"), "USB\\VID_1234&PID_0A61"};
    for (std::size_t i = 0; i < std::size(others); ++i) {
        TestDeviceNode node(kTestCameraClass, prefix + "OTHER" + std::to_string(i), others[i]);
        ASSERT_TRUE(node.Ok());
        SendMessageW(window, WM_DEVICECHANGE, DBT_DEVNODES_CHANGED, 0);
        EXPECT_FALSE(watcher.CameraPresent()) << others[i];
        EXPECT_NE(SuspendQuery(window), DeviceWatcher::kDenyAnswer) << others[i];
    }

    // Each of the four bodies, and a camera on the network, counts; pulled, it no longer does.
    const std::string cameras[] = {UsbId("0A61"), UsbId("0A62"), UsbId("0A63"), UsbId("0A64"),
                                   std::string("SWD\\") + ov::device::kPtpIpTransportName + "\\ORVEL"};
    for (std::size_t i = 0; i < std::size(cameras); ++i) {
        TestDeviceNode camera(kTestCameraClass, prefix + "CAMERA" + std::to_string(i), cameras[i]);
        ASSERT_TRUE(camera.Ok());
        EXPECT_FALSE(watcher.CameraPresent()) << "not scanned yet";
        SendMessageW(window, WM_DEVICECHANGE, DBT_DEVNODES_CHANGED, 0);
        EXPECT_TRUE(watcher.CameraPresent()) << cameras[i];
        EXPECT_EQ(SuspendQuery(window), DeviceWatcher::kDenyAnswer) << cameras[i];
        camera.Remove();
        SendMessageW(window, WM_DEVICECHANGE, DBT_DEVNODES_CHANGED, 0);
        EXPECT_FALSE(watcher.CameraPresent()) << cameras[i];
    }
    watcher.Stop();
    EXPECT_FALSE(IsWindow(window));
}

TEST(CamletWatcher, NeitherFamilyCountsTheOthersCamera) {
    TestDeviceNode curlew(kTestCameraClass, std::string(kTestCameraClass) + "\\CROSS\\0001", UsbId("0A61"));
    ASSERT_TRUE(curlew.Ok());
    DeviceWatcher camlet(ov::curlew::CurlewDevices()), camletB(ov::device::PloverDevices());
    camlet.UseScanClass(kTestCameraClass);
    camletB.UseScanClass(kTestCameraClass);
    EXPECT_TRUE(camlet.ScanForCameras(camlet.ScanClass()));
    EXPECT_FALSE(camletB.ScanForCameras(camletB.ScanClass()));
    curlew.Remove();

    TestDeviceNode plover(kTestCameraClass, std::string(kTestCameraClass) + "\\CROSS\\0002", UsbId("0A51"));
    ASSERT_TRUE(plover.Ok());
    EXPECT_FALSE(camlet.ScanForCameras(camlet.ScanClass()));
    EXPECT_TRUE(camletB.ScanForCameras(camletB.ScanClass()));
}
