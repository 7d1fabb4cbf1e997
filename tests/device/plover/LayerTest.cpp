// OvDevCtrlEntry, the module open and close of the device layer, the watcher thread and the transport's
// notification, with an in-process fake transport.
#include "tests/device/DeviceNodes.h"
#include "tests/device/FakeTransport.h"
#include "device/plover/CameraIdentity.h"
#include "device/plover/entry/DevCtrlCommands.h"
#include "device/plover/session/ModuleState.h"
#include "device/plover/SessionCounter.h"
#include "os/ModulePath.h"
#include "device/plover/records/DevCtrlRecords.h"
#include <gtest/gtest.h>
#include <dbt.h>
#include <windows.h>

// The declaration is repeated by hand, and C linkage carries no parameter types in the name, so a
// signature that drifts from the definition still links and fails only at run time.
extern "C" std::uint32_t OvDevCtrlEntry(std::uint32_t command, void* record);

using namespace ov::device;
using namespace ov::device::test;

namespace {

HINSTANCE ThisExe() { return GetModuleHandleW(nullptr); }

// The structure is only an output buffer here; whether the lookup succeeds is the answer. The
// class is looked up under this executable's instance, the same handle the tests give the watcher.
bool ClassRegistered() {
    WNDCLASSW wc;
    return GetClassInfoW(ThisExe(), DeviceWatcher::kWindowClass, &wc) != FALSE;
}

// Runs the real open sequence but binds the fake's entry instead of loading a library. Each caller
// constructs a FakeTransport first, and the callback's result decides whether the open goes on:
// false ends it with 0x04F50057.
DeviceControlResult OpenWithFake() {
    return ModuleState::Instance().OpenModule(ThisExe(),
                                              [](DriverWrapper& d) { return d.BindEntry(&FakeTransport::Entry); });
}

// Built from the layer's own vendor and product constants, so the node matches whatever ids the
// scan looks for.
std::string CameraHardwareId() {
    return std::string("USB\\VID_") + kMakerUsbVendorId + "&PID_" + kCameraUsbProductId + "&REV_0001";
}

}  // namespace

TEST(DevCtrlEntry, ClosedLayerUnknownCommandsAndBusyWords) {
    // The layer is one instance for the whole test program, so a test that left it open would
    // spoil the closed-state answers below.
    ASSERT_FALSE(ModuleState::Instance().IsOpen());
    // The closed check comes before the command lookup: 2 has a table row and 21 has none, yet
    // both get the same word.
    for (std::uint32_t command : {1u, 2u, 5u, 10u, 20u, 21u, 0xFFFFFFFFu})
        EXPECT_EQ(OvDevCtrlEntry(command, nullptr), 0x03F30027u) << command;

    FakeTransport fake;
    ASSERT_EQ(OpenWithFake(), 0u);
    // With the layer open, the same 21 now reaches the lookup and gets a different word.
    for (std::uint32_t command : {21u, 100u, 0xFFFFFFFFu})
        EXPECT_EQ(OvDevCtrlEntry(command, nullptr), 0x02F300BCu) << command;
    // Rows not built in this layer answer the unknown-command word.
    for (std::uint32_t command = 2; command <= 20; ++command) {
        // The fatal form is needed because the next line dereferences the row.
        ASSERT_NE(FindDevCtrlCommand(command), nullptr);
        EXPECT_TRUE(FindDevCtrlCommand(command)->underControlLock);
    }
    // Open and close run outside the control lock, which is enabled only by a successful open and
    // disabled again by the close.
    EXPECT_FALSE(FindDevCtrlCommand(0)->underControlLock);
    EXPECT_FALSE(FindDevCtrlCommand(1)->underControlLock);
    EXPECT_EQ(FindDevCtrlCommand(21), nullptr);

    ov::ModuleOpenRecord open{ThisExe()};
    EXPECT_EQ(OvDevCtrlEntry(0, &open), 0x0AF50037u);  // already open, still open
    EXPECT_TRUE(ModuleState::Instance().IsOpen());
    EXPECT_EQ(OvDevCtrlEntry(1, nullptr), 0u);
    EXPECT_FALSE(ModuleState::Instance().IsOpen());
    EXPECT_EQ(OvDevCtrlEntry(1, nullptr), 0x03F30027u);

    struct Case {
        std::uint32_t handler, entry;
    };
    // Words with top byte 0xFE collapse to 0x0A000000 and lose their low bits, so 0xFEF51234 and
    // 0xFE002019 end up equal. The others pass unchanged, including 0x0AF50037, which already has
    // the top byte 0x0A, and 0 for success.
    const Case words[] = {
        {0xFE000000, 0x0A000000}, {0xFEF51234, 0x0A000000}, {0xFE002019, 0x0A000000},
        {0x05000000, 0x05000000}, {0x00001234, 0x00001234}, {0, 0},
        {0x0AF50037, 0x0AF50037},
    };
    for (const auto& w : words) EXPECT_EQ(EntryResult(w.handler, kEntryWords), w.entry) << std::hex << w.handler;
}

TEST(DevCtrlEntry, OpenModuleStartsOneWatcherAndCloseStopsIt) {
    FakeTransport fake;
    ModuleState& layer = ModuleState::Instance();
    ASSERT_EQ(OpenWithFake(), 0u);
    EXPECT_TRUE(layer.Watcher().IsRunning());
    // Kept so that the same handle can be compared after the second start and tested for
    // destruction after the close.
    HWND window = layer.Watcher().Window();
    ASSERT_TRUE(IsWindow(window));
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    EXPECT_STREQ(name, L"DEVCHANGEHUBLINK");
    GetWindowTextW(window, name, 64);
    EXPECT_STREQ(name, L"Orvel HUBLINK Plag and Play");
    EXPECT_FALSE(IsWindowVisible(window));
    // The window belongs to the watcher's own thread, so its messages are handled without this
    // test pumping any.
    EXPECT_NE(GetWindowThreadProcessId(window, nullptr), GetCurrentThreadId());
    EXPECT_TRUE(layer.EventLock().Enabled());
    EXPECT_TRUE(layer.TransactionLock().Enabled());
    EXPECT_TRUE(layer.ControlLockRef().Enabled());
    EXPECT_TRUE(layer.ControlLockRef().UsesMutex());
    EXPECT_EQ(fake.commands.front(), ov::kOvDriverCommand_Open);

    // A second open (another module object) and a second start change nothing but a scan: a camera whose
    // device change the watcher missed is found.
    DWORD thread = layer.Watcher().ThreadId();
    layer.Watcher().UseScanClass(kTestCameraClass);
    // The scan has to come up empty before the node exists, or finding a camera after the second
    // open would prove nothing.
    ASSERT_FALSE(layer.Watcher().ScanForCameras(layer.Watcher().ScanClass()));
    TestDeviceNode camera(kTestCameraClass, std::string(kTestCameraClass) + "\\OVTEST\\0009", CameraHardwareId());
    ASSERT_TRUE(camera.Ok());
    // The open is refused with the already-open word, but the rescan still happens, as the next
    // check shows.
    EXPECT_EQ(OpenWithFake(), 0x0AF50037u);
    EXPECT_TRUE(layer.Watcher().CameraPresent());
    layer.Watcher().UseScanClass({});
    // Starting a running watcher returns false and keeps the existing thread and window.
    EXPECT_FALSE(layer.Watcher().Start());
    EXPECT_EQ(layer.Watcher().ThreadId(), thread);
    EXPECT_EQ(layer.Watcher().Window(), window);

    EXPECT_EQ(layer.CloseModule(), 0u);
    EXPECT_FALSE(layer.Watcher().IsRunning());
    EXPECT_FALSE(IsWindow(window));
    // A class left registered would also make the RegisterClassW call in the window failure test
    // below fail.
    EXPECT_FALSE(ClassRegistered());
    EXPECT_FALSE(layer.EventLock().Enabled());
    EXPECT_FALSE(layer.ControlLockRef().Enabled());
    EXPECT_EQ(fake.commands.back(), ov::kOvDriverCommand_Close);
    EXPECT_FALSE(layer.Driver().IsLoaded());
}

TEST(DevCtrlEntry, AFailedOpenLeavesNothingBehind) {
    ModuleState& layer = ModuleState::Instance();
    // Repeating the failure shows that one attempt leaves no state that changes the next one's
    // answer.
    for (int attempt = 0; attempt < 3; ++attempt) {
        EXPECT_EQ(layer.OpenModule(ThisExe(), [](DriverWrapper&) { return false; }), 0x04F50057u);
        EXPECT_FALSE(layer.IsOpen());
        EXPECT_FALSE(layer.Watcher().IsRunning());
        EXPECT_EQ(layer.Watcher().Window(), nullptr);
        EXPECT_EQ(layer.Watcher().ThreadId(), 0u);
        EXPECT_FALSE(ClassRegistered());
        EXPECT_FALSE(layer.EventLock().Enabled());
        EXPECT_FALSE(layer.TransactionLock().Enabled());
        EXPECT_FALSE(layer.ControlLockRef().Enabled());
        EXPECT_EQ(OvDevCtrlEntry(2, nullptr), 0x03F30027u);
    }
    // The transport's own refusal of command 1 is the same failure.
    FakeTransport refusing;
    // Here the binding succeeds and the transport refuses afterwards, so the undo is exercised
    // from a later stage of the open.
    refusing.openStatus = 0x00011006;
    EXPECT_EQ(OpenWithFake(), 0x04F50057u);
    EXPECT_FALSE(layer.Watcher().IsRunning());

    // And the layer opens normally afterwards.
    FakeTransport fake;
    ASSERT_EQ(OpenWithFake(), 0u);
    EXPECT_TRUE(layer.Watcher().IsRunning());
    EXPECT_EQ(layer.CloseModule(), 0u);
}

TEST(DevCtrlEntry, TheRealCommandLoadsOnlyTheTransportBesideTheModule) {
    // This test program's folder holds no transport unless the simulator was built beside it; either
    // way the command answers a clean word and leaves the layer consistent.
    ov::ModuleOpenRecord open{ThisExe()};
    DeviceControlResult r = OvDevCtrlEntry(0, &open);
    // The expected branch is chosen from the file on disk and not from the result, so a transport
    // loaded from some other folder shows up as a failure.
    const bool besideUs =
        GetFileAttributesW((ov::os::ThisModuleFolder() + L"\\OvtPTP.dll").c_str()) != INVALID_FILE_ATTRIBUTES;
    if (besideUs) {
        EXPECT_EQ(r, 0u);
        EXPECT_TRUE(ModuleState::Instance().Driver().IsLoaded());
        EXPECT_EQ(OvDevCtrlEntry(1, nullptr), 0u);
    } else {
        EXPECT_EQ(r, 0x04F50057u);
        EXPECT_FALSE(ModuleState::Instance().IsOpen());
    }
    // Holds for both branches: the close unloaded the transport in one, and the failed open kept
    // none in the other.
    EXPECT_FALSE(ModuleState::Instance().Driver().IsLoaded());
}

// Uses a watcher of its own, apart from the module state. SendMessageW returns only after the
// watcher's thread has handled the message, so each check can follow at once without waiting.
TEST(DeviceWatcher, RescansOnDeviceChangesAndRefusesSuspendWithACamera) {
    DeviceWatcher watcher;
    watcher.Init(ThisExe());
    ASSERT_TRUE(watcher.Start());
    EXPECT_STREQ(watcher.ScanClass(), watcher.UsesWpd() ? "WPD" : "Image");
    // The low byte of the low word is the Windows major version, so 6 and above select the WPD
    // class and 5 selects Image.
    EXPECT_EQ(watcher.UsesWpd(), LOBYTE(LOWORD(GetVersion())) >= 6);
    watcher.UseScanClass(kTestCameraClass);
    HWND window = watcher.Window();
    const char* cls = kTestCameraClass;

    {
        // The node has the scanned class but a foreign vendor id, so the class alone must not
        // count as a camera.
        TestDeviceNode other(cls, std::string(cls) + "\\OVTEST\\0001", "USB\\VID_FFFF&PID_0001");
        ASSERT_TRUE(other.Ok());
        SendMessageW(window, WM_DEVICECHANGE, DBT_DEVNODES_CHANGED, 0);
        EXPECT_FALSE(watcher.CameraPresent());
        EXPECT_NE(SendMessageW(window, WM_POWERBROADCAST, PBT_APMQUERYSUSPEND, 0), DeviceWatcher::kDenyAnswer);
    }
    {
        TestDeviceNode camera(cls, std::string(cls) + "\\OVTEST\\0002", CameraHardwareId());
        ASSERT_TRUE(camera.Ok());
        EXPECT_FALSE(watcher.CameraPresent());  // not scanned yet
        SendMessageW(window, WM_DEVICECHANGE, DBT_DEVNODES_CHANGED, 0);
        EXPECT_TRUE(watcher.CameraPresent());
        EXPECT_EQ(SendMessageW(window, WM_POWERBROADCAST, PBT_APMQUERYSUSPEND, 0), DeviceWatcher::kDenyAnswer);
        // Other power events and a removal query without a device node get the default answer.
        EXPECT_NE(SendMessageW(window, WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC, 0), DeviceWatcher::kDenyAnswer);
        EXPECT_NE(SendMessageW(window, WM_DEVICECHANGE, DBT_DEVICEQUERYREMOVE, 0), DeviceWatcher::kDenyAnswer);
        // The node has to be gone before the message is sent, because the flag changes only when a
        // scan runs.
        camera.Remove();
        SendMessageW(window, WM_DEVICECHANGE, DBT_DEVNODES_CHANGED, 0);
        EXPECT_FALSE(watcher.CameraPresent());
    }
    {
        TestDeviceNode ptpip(cls, std::string(cls) + "\\OVTEST\\0003", "SWD\\PTPIP\\SOMEVENDOR");
        ASSERT_TRUE(ptpip.Ok());
        // No device change is sent first and the last scan left the flag false, so the refusal
        // shows that the suspend query looks for itself. The id has no USB vendor part and matches
        // through its PTPIP prefix.
        EXPECT_EQ(SendMessageW(window, WM_POWERBROADCAST, PBT_APMQUERYSUSPEND, 0), DeviceWatcher::kDenyAnswer);
    }
    // Stop may return only when the window and its class are gone, since the checks below run
    // immediately.
    watcher.Stop();
    EXPECT_FALSE(IsWindow(window));
    EXPECT_FALSE(watcher.IsRunning());
    EXPECT_FALSE(ClassRegistered());
    // A stopped watcher starts again.
    ASSERT_TRUE(watcher.Start());
    watcher.Stop();
}

TEST(DeviceWatcher, AStartWhoseWindowFailsReturnsInsteadOfWaiting) {
    // The class name is already taken by a procedure that refuses every window: the thread cannot
    // create its window and ends.
    DeviceWatcher watcher;
    WNDCLASSW wc{};
    wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        // Returning FALSE for WM_NCCREATE makes window creation fail with a null handle.
        return m == WM_NCCREATE ? FALSE : DefWindowProcW(h, m, w, l);  // refuses every window
    };
    wc.hInstance = ThisExe();
    wc.lpszClassName = DeviceWatcher::kWindowClass;
    // Registered under the same instance and name that the watcher uses, so its window creation
    // picks up this procedure.
    ASSERT_TRUE(RegisterClassW(&wc));
    watcher.Init(ThisExe());
    EXPECT_FALSE(watcher.Start());  // returns once the thread ended without a window
    EXPECT_FALSE(watcher.IsRunning());
    EXPECT_EQ(watcher.ThreadId(), 0u);
    EXPECT_EQ(watcher.Window(), nullptr);
    // Removes the blocking class, so later watchers in this process can create their windows.
    UnregisterClassW(DeviceWatcher::kWindowClass, ThisExe());
}

TEST(DevCtrlEntry, SessionPrimitivesCountRunsAndTheNotificationCutsTheSession) {
    FakeTransport fake;
    fake.devices = {{10, "PLV10"}};
    fake.answers[0x1001] = {FakeAnswer{.data = DeviceInfoDataset({0x90C2}, "PLV10")}};
    ModuleState& layer = ModuleState::Instance();
    ASSERT_EQ(OpenWithFake(), 0u);
    layer.Watcher().CountEnumerationRun(true);
    ov::DeviceListRecord list{};
    layer.Driver().ListDriverDevices(layer.Watcher(), list);
    // The list is filled before any session is opened, because a session is opened by device
    // index, here 1.
    ASSERT_EQ(list.deviceCount, 1);

    // Failed opens ask the next list to go to the transport without counting futile runs.
    fake.answers[0x1001] = {FakeAnswer{.response = 0x2002}};
    // Taken before the loop, so the three failures can be shown to leave the count alone while
    // setting the last-run flag.
    const std::int32_t runs = layer.Watcher().Runs().RunCount();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(layer.OpenCameraSession(1, false), 0x05F6016Fu);
    EXPECT_EQ(layer.Watcher().Runs().RunCount(), runs);
    EXPECT_TRUE(layer.Watcher().Runs().LastRunFlag());
    EXPECT_EQ(layer.FailedOpenCount(), 3u);
    EXPECT_EQ(layer.Session(), nullptr);

    // With a good answer restored, one successful open takes the failure count from 3 back to 0.
    fake.answers[0x1001] = {FakeAnswer{.data = DeviceInfoDataset({0x90C2}, "PLV10")}};
    ASSERT_EQ(layer.OpenCameraSession(1, false), 0u);
    EXPECT_EQ(layer.FailedOpenCount(), 0u);
    ASSERT_NE(layer.Session(1), nullptr);
    // The lookup by index returns the session only for the device it was opened on.
    EXPECT_EQ(layer.Session(2), nullptr);
    ASSERT_NE(fake.notify, nullptr);
    CameraSession* open = layer.Session();
    // The refused open must leave the existing session object in place, so the pointer is compared
    // afterwards.
    EXPECT_EQ(layer.OpenCameraSession(1, false), 0x0AF500B2u);  // one session per process
    EXPECT_EQ(layer.Session(), open);

    // A marker event: it must survive the two ignored notifications.
    layer.Session()->QueueEventBack(7, 0, 0);
    fake.notify(0x10000004, 0);  // no value: ignored
    EXPECT_EQ(layer.Session()->EventsSnapshot().size(), 1u);
    fake.notify(0x10000005, 1);  // another code: ignored
    EXPECT_EQ(layer.Session()->EventsSnapshot().size(), 1u);
    fake.notify(0x10000004, 1);
    // The marker 7 is gone and a single event 5 stands in its place. The size is 1 before and
    // after, so the contents have to be compared.
    EXPECT_EQ(layer.Session()->EventsSnapshot(), (std::vector<DeviceEventRecord>{{5, 0, 0}}));

    const std::int32_t before = layer.Watcher().Runs().RunCount();
    EXPECT_EQ(layer.CloseCameraSession(false), 0u);
    EXPECT_EQ(layer.Session(), nullptr);
    EXPECT_EQ(layer.Watcher().Runs().RunCount(), before);
    EXPECT_TRUE(layer.Watcher().Runs().LastRunFlag());
    // The transport may still hold the callback when no session exists, so the call has to cope
    // with a null session.
    fake.notify(0x10000004, 1);  // after the close: nothing to cut

    // A session left open is closed with the module, handing the camera back.
    ASSERT_EQ(layer.OpenCameraSession(1, false), 0u);
    // Remembers the log position, so only what the module close sends is compared. This relies on
    // Codes having one entry for each log entry.
    std::size_t mark = fake.log.size();
    EXPECT_EQ(layer.CloseModule(), 0u);
    auto codes = fake.Codes();
    // The order is part of the check: these three operations hand the camera back.
    EXPECT_EQ(std::vector<std::uint16_t>(codes.begin() + static_cast<std::ptrdiff_t>(mark), codes.end()),
              (std::vector<std::uint16_t>{0x9422, 0x1016, 0x9435}));
    // Back at zero although this session was never closed explicitly, so the module close released
    // its count, and the failed and refused opens left none behind.
    EXPECT_EQ(SharedSessionCounter(), 0u);
}
