// The device layer against the simulated camera: the scan sees the camera that the simulator's device
// tool plugged in, the transport lists it, a session opens with the identity checks, the transport's notification cuts
// it, and two processes share the count of open sessions.
#include "tests/support/SimCameraTest.h"
#include "SessionHost.h"
#include "device/plover/session/ModuleState.h"
#include "device/plover/SessionCounter.h"
#include "os/ModulePath.h"
#include <gtest/gtest.h>
#include <windows.h>
#include <string>

extern "C" std::uint32_t OvDevCtrlEntry(std::uint32_t command, void* record);

using namespace ov::device;
using ov::device::test::SessionHost;

namespace {

// The camera is plugged in for the system (both camera classes) while these tests run.
using SimFixture = ov::testsupport::SimCameraTest;

struct ControlScope {
    ControlScope() { ModuleState::Instance().ControlLockRef().Enter(); }
    ~ControlScope() { ModuleState::Instance().ControlLockRef().Leave(); }
};

}  // namespace

TEST_F(SimFixture, TheScanSeesThePluggedCameraAndASessionOpensOnIt) {
    ModuleState& layer = ModuleState::Instance();
    ov::ModuleOpenRecord open{GetModuleHandleW(nullptr)};
    ASSERT_EQ(OvDevCtrlEntry(ov::kOvDevCtrl_OpenModule, &open), 0u);
    EXPECT_TRUE(layer.Watcher().CameraPresent());

    {
        ControlScope control;
        ov::DeviceListRecord list{};
        layer.Driver().ListDriverDevices(layer.Watcher(), list);
        ASSERT_EQ(list.deviceCount, 1);
        EXPECT_EQ(list.indices[0], 1);
        list.deviceIndex = 1;
        ASSERT_TRUE(layer.Driver().GetDriverDevice(list));
        EXPECT_STREQ(list.texts[0], "PLV10");
        EXPECT_STREQ(list.texts[1], "Orvel P10");

        const std::uint32_t counterBefore = SharedSessionCounter();
        ASSERT_EQ(layer.OpenCameraSession(1, false), 0u);
        EXPECT_EQ(SharedSessionCounter(), counterBefore + 1);
        ASSERT_NE(layer.Session(1), nullptr);
        EXPECT_EQ(layer.Session()->ModelFlags(), 1);
        auto log = sim.Transactions();
        ASSERT_GE(log.size(), 2u);
        EXPECT_EQ(log[0].operation, 0x1001);
        EXPECT_EQ(log[1].operation, 0x9435);
        EXPECT_EQ(log[1].params[0], 1u);

        // Pulling the camera: the transport's notification cuts the session.
        ASSERT_TRUE(sim.OvSimRemoveCamera(camera));
        EXPECT_EQ(layer.Session()->EventsSnapshot(), (std::vector<DeviceEventRecord>{{5, 0, 0}}));
        EXPECT_EQ(layer.CloseCameraSession(false), 0u);
        EXPECT_EQ(SharedSessionCounter(), counterBefore);
    }
    EXPECT_EQ(OvDevCtrlEntry(ov::kOvDevCtrl_CloseModule, nullptr), 0u);
}

TEST_F(SimFixture, ACameraThatFailsTheCheckIsRefused) {
    ModuleState& layer = ModuleState::Instance();
    ov::ModuleOpenRecord open{GetModuleHandleW(nullptr)};
    ASSERT_EQ(OvDevCtrlEntry(ov::kOvDevCtrl_OpenModule, &open), 0u);
    {
        ControlScope control;
        ov::DeviceListRecord list{};
        layer.Driver().ListDriverDevices(layer.Watcher(), list);
        ASSERT_EQ(list.deviceCount, 1);
        const std::uint32_t counterBefore = SharedSessionCounter();
        ASSERT_TRUE(sim.OvSimFailResponse(camera, 0x1001, 0x2002, 0, nullptr, 1));
        EXPECT_EQ(layer.OpenCameraSession(1, false), 0x05F6016Fu);
        EXPECT_EQ(layer.Session(), nullptr);
        EXPECT_EQ(SharedSessionCounter(), counterBefore);
        for (auto code : CodesFrom(0)) EXPECT_NE(code, 0x9435);
        // The camera answers again: the next open works.
        ASSERT_EQ(layer.OpenCameraSession(1, true), 0u);
        EXPECT_EQ(layer.CloseCameraSession(true), 0u);
        for (auto code : CodesFrom(0)) EXPECT_NE(code, 0x9435);  // probe open, keep close
    }
    EXPECT_EQ(OvDevCtrlEntry(ov::kOvDevCtrl_CloseModule, nullptr), 0u);
}

TEST_F(SimFixture, TwoProcessesShareTheSessionCount) {
    SessionHost host;
    ASSERT_TRUE(host.Load());
    ASSERT_EQ(host.OpenModule(), 0u);
    ASSERT_EQ(host.ListDevices(), 1);
    ASSERT_EQ(host.Counter(), 0u);

    // First session of all: the camera is taken under control.
    ASSERT_EQ(host.OpenSession(1), 0u);
    EXPECT_EQ(host.Counter(), 1u);
    auto codes = CodesFrom(0);
    ASSERT_EQ(codes.size(), 2u);
    EXPECT_EQ(codes[1], 0x9435);
    EXPECT_EQ(sim.Transactions()[1].params[0], 1u);

    HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, L"ov_device_child_ready");
    HANDLE go = CreateEventW(nullptr, TRUE, FALSE, L"ov_device_child_go");
    std::wstring cmd = L"\"" + ov::os::ThisModuleFolder() + L"\\device_session_child.exe\"";
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    ASSERT_TRUE(CreateProcessW(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
    HANDLE waits[2] = {ready, pi.hProcess};
    ASSERT_EQ(WaitForMultipleObjects(2, waits, FALSE, 60000), WAIT_OBJECT_0) << "the child ended early";
    EXPECT_EQ(host.Counter(), 2u);

    // Closing the first of two sends nothing.
    const std::size_t mark = sim.Transactions().size();
    EXPECT_EQ(host.CloseSession(), 0u);
    EXPECT_EQ(host.Counter(), 1u);
    EXPECT_TRUE(CodesFrom(mark).empty());

    SetEvent(go);  // the child closes the last session and checks the end-of-control sequence
    ASSERT_EQ(WaitForSingleObject(pi.hProcess, 60000), WAIT_OBJECT_0);
    DWORD code = 99;
    GetExitCodeProcess(pi.hProcess, &code);
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(host.Counter(), 0u);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    CloseHandle(ready);
    CloseHandle(go);
    EXPECT_EQ(host.CloseModule(), 0u);
}
