// The module file Camlet.tnx: its exports, the transport bound only from its own folder, a failed open
// that leaves nothing behind, and (with the simulated second-family cameras plugged in for the system)
// sessions through its OvDevCtrlEntry: the model flags of the four bodies, the first-open and last-close
// writes, a module close that closes a live session, CamletB loaded beside it with a device stack of its
// own, and two processes sharing the module's count of open sessions.
#include "CamletModule.h"
#include "contracts/TarnRecords.h"
#include "device/DeviceWatcher.h"
#include "device/plover/records/DevCtrlRecords.h"
#include "tests/framework/EntryHost.h"
#include "tests/support/PluggedCamera.h"
#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include <vector>

using namespace ov::curlew;
using namespace ov::curlew::test;
using ov::testsupport::PluggedCamera;
using ov::testsupport::SimLibrary;

namespace {

std::wstring LoadedPath(const wchar_t* name) {
    HMODULE m = GetModuleHandleW(name);
    if (!m) return {};
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(m, path, MAX_PATH);
    return path;
}

bool WatcherClassOf(HMODULE module) {
    WNDCLASSW wc;
    return GetClassInfoW(module, ov::device::DeviceWatcher::kWindowClass, &wc) != FALSE;
}

}  // namespace

// First in this program: nothing has loaded the transport yet, so what is loaded is what the module loaded.
TEST(CamletModuleFile, ExportsAndBindsTheTransportBesideItOnlyWhileOpen) {
    const std::wstring bin = ov::os::ThisModuleFolder();
    ASSERT_EQ(LoadedPath(L"OvtPTP.dll"), L"");
    CamletModule camlet;
    ASSERT_TRUE(camlet.Load());
    EXPECT_NE(camlet.lib.Resolve<ov::TARNEntryPointProc>(ov::kOvTARNEntryPointName), nullptr);

    ASSERT_EQ(camlet.Open(), 0u);
    EXPECT_EQ(LoadedPath(L"OvtPTP.dll"), bin + L"\\OvtPTP.dll");
    EXPECT_TRUE(WatcherClassOf(camlet.lib.Get()));
    EXPECT_EQ(camlet.Open(), 0x0BF50036u);
    EXPECT_EQ(camlet.entry(15, nullptr), 0x02F3009Bu);

    EXPECT_EQ(camlet.Close(), 0u);
    EXPECT_EQ(LoadedPath(L"OvtPTP.dll"), L"");
    EXPECT_FALSE(WatcherClassOf(camlet.lib.Get()));
    EXPECT_EQ(camlet.Close(), 0x03F30027u);
}

TEST(CamletModuleFile, WithoutTheTransportBesideItTheOpenFailsCleanly) {
    // A copy in a folder without the transport, while this program's folder (and the current directory)
    // hold one: the search order would find it, the module must not.
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const std::wstring folder = std::wstring(temp) + L"ov_camlet_alone_" + std::to_wstring(GetCurrentProcessId());
    CreateDirectoryW(folder.c_str(), nullptr);
    ASSERT_TRUE(CopyFileW((ov::os::ThisModuleFolder() + L"\\Camlet.tnx").c_str(), (folder + L"\\Camlet.tnx").c_str(),
                          FALSE));
    SetCurrentDirectoryW(ov::os::ThisModuleFolder().c_str());
    {
        CamletModule alone;
        ASSERT_TRUE(alone.Load(folder));
        for (int attempt = 0; attempt < 2; ++attempt) {
            EXPECT_EQ(alone.Open(), 0x04F50056u);
            EXPECT_EQ(LoadedPath(L"OvtPTP.dll"), L"");
            EXPECT_FALSE(WatcherClassOf(alone.lib.Get()));  // no watcher thread or window left behind
            EXPECT_EQ(alone.List(), -1);
            EXPECT_EQ(alone.entry(ov::kOvDevCtrl_GetDeviceList, nullptr), 0x03F30027u);
            EXPECT_EQ(alone.Close(), 0x03F30027u);
        }
    }
    DeleteFileW((folder + L"\\Camlet.tnx").c_str());
    RemoveDirectoryW(folder.c_str());
}

TEST(CamletModuleFile, TheTarnEntryOpensAndClosesTheModule) {
    CamletModule camlet;
    ASSERT_TRUE(camlet.Load());
    auto tarn = camlet.lib.Resolve<ov::TARNEntryPointProc>(ov::kOvTARNEntryPointName);
    ASSERT_NE(tarn, nullptr);
    ov::TARNObjectRecord module = ov::hosttest::BlankRecord(0x600D);
    ASSERT_EQ(tarn(nullptr, ov::kOvTARNCommand_Open, 0, ov::kOvTARNDataType_ObjectPtr, ov::hosttest::Ptr(&module),
                   &ov::hosttest::RecordCompletion, 0x77),
              0);
    EXPECT_EQ(tarn(&module, ov::kOvTARNCommand_Close, 0, 0, 0, &ov::hosttest::RecordCompletion, 0x77), 0);
}

// ---- with the simulated cameras ---------------------------------------------------------------------------

class CamletSimTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(Plugged().PlugIn()); }
    static void TearDownTestSuite() { Plugged().Pull(); }

    void SetUp() override {
        ASSERT_TRUE(sim.Load());
        ASSERT_TRUE(sim.OvSimReset());
        ASSERT_TRUE(camlet.Load());
    }
    void TearDown() override { camlet.Close(); }

    std::uint32_t AddCamera(const char* model) {
        const std::uint32_t camera = sim.OvSimAddCamera(model);
        EXPECT_NE(camera, 0u) << model;
        sim.OvSimSetProperty(camera, kSaveMedia, 1);  // so that the last close's write shows
        return camera;
    }

    SimLibrary sim;
    CamletModule camlet;

private:
    static PluggedCamera& Plugged() {
        static PluggedCamera plugged(L"--model curlew");
        return plugged;
    }
};

TEST_F(CamletSimTest, ACurlewCameraIsListedAndItsSessionTakesAndHandsBackTheCamera) {
    const std::uint32_t camera = AddCamera("curlew");
    sim.OvSimAddCamera("plover");  // CamletB's camera is not Camlet's
    ASSERT_EQ(camlet.Open(), 0u);
    ASSERT_EQ(camlet.List(), 1);
    DeviceListRecord describe{};
    describe.deviceIndex = 1;
    ASSERT_EQ(camlet.entry(ov::kOvDevCtrl_GetDeviceList, &describe), 0u);
    EXPECT_STREQ(describe.texts[0], "CRL20");
    EXPECT_STREQ(describe.texts[1], "Orvel C20");
    describe.deviceIndex = 2;
    EXPECT_EQ(camlet.entry(ov::kOvDevCtrl_GetDeviceList, &describe), 0x02F5009Cu);

    std::int32_t flags = -1;
    ASSERT_EQ(camlet.OpenSession(1, &flags), 0u);
    EXPECT_EQ(flags, 1);
    EXPECT_EQ(PropertyWrites(sim, 0), (std::vector<std::uint32_t>{kComputerControl}));
    EXPECT_EQ(PropertyValue(sim, camera, kComputerControl), 1);
    SessionValueRecord value{1, -1};
    EXPECT_EQ(camlet.entry(ov::kOvDevCtrl_SessionValue, &value), 0u);
    EXPECT_EQ(value.value, 0);

    const std::size_t mark = sim.Transactions().size();
    ASSERT_EQ(camlet.CloseSession(), 0u);
    EXPECT_EQ(PropertyWrites(sim, mark), (std::vector<std::uint32_t>{kSaveMedia, kComputerControl}));
    EXPECT_EQ(PropertyValue(sim, camera, kComputerControl), 0);
    EXPECT_EQ(PropertyValue(sim, camera, kSaveMedia), 0);
    EXPECT_EQ(camlet.Close(), 0u);
}

TEST_F(CamletSimTest, EachBodyOpensWithItsModelFlags) {
    const char* bodies[] = {"curlew", "curlew30", "curlew35", "curlew50"};
    for (const char* body : bodies) AddCamera(body);
    ASSERT_EQ(camlet.Open(), 0u);
    ASSERT_EQ(camlet.List(), 4);
    DeviceListRecord fourth{};
    fourth.deviceIndex = 4;
    ASSERT_EQ(camlet.entry(ov::kOvDevCtrl_GetDeviceList, &fourth), 0u);
    EXPECT_STREQ(fourth.texts[0], "CRL50");  // "CRL50 II", kept up to the blank

    const std::int32_t expected[] = {1, 2, 2, 3};
    for (std::int32_t index = 1; index <= 4; ++index) {
        const std::size_t mark = sim.Transactions().size();
        std::int32_t flags = -1;
        ASSERT_EQ(camlet.OpenSession(index, &flags), 0u) << index;
        EXPECT_EQ(flags, expected[index - 1]) << index;
        EXPECT_EQ(camlet.CloseSession(), 0u);
        // Only a body of model flags 1 is put under the computer's control and released from it.
        const auto writes = PropertyWrites(sim, mark);
        if (expected[index - 1] == 1)
            EXPECT_EQ(writes, (std::vector<std::uint32_t>{kComputerControl, kSaveMedia, kComputerControl}));
        else
            EXPECT_EQ(writes, (std::vector<std::uint32_t>{kSaveMedia})) << index;
    }
}

TEST_F(CamletSimTest, ModuleCloseWithALiveSessionHandsTheCameraBack) {
    const std::uint32_t camera = AddCamera("curlew");
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(camlet.Open(), 0u);
        ASSERT_EQ(camlet.List(), 1);
        const std::size_t mark = sim.Transactions().size();
        ASSERT_EQ(camlet.OpenSession(1), 0u);
        // Each round's open is the first of all again: the close below brought the count back to 0.
        EXPECT_EQ(PropertyWrites(sim, mark), (std::vector<std::uint32_t>{kComputerControl})) << round;
        EXPECT_EQ(camlet.Close(), 0u);
        EXPECT_EQ(PropertyWrites(sim, mark), (std::vector<std::uint32_t>{kComputerControl, kSaveMedia, kComputerControl}));
        EXPECT_EQ(PropertyValue(sim, camera, kComputerControl), 0);
        OvSimCameraState cameraState{};
        ASSERT_TRUE(sim.OvSimGetCameraState(camera, &cameraState));
        EXPECT_EQ(cameraState.openSessions, 0u);
    }
}

// The object commands reach the module's own reads and its transfer queue.
TEST_F(CamletSimTest, ObjectCommandsReadDirectlyOrFromTheModulesQueue) {
    const std::uint32_t camera = AddCamera("curlew");
    std::vector<std::uint8_t> data(70000);
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i * 7);
    OvSimObject movie{};
    movie.handle = 0x58000101;
    movie.width = 1920;
    movie.height = 1080;
    movie.fileName = "MVI_0101.MOV";
    movie.data = data.data();
    movie.dataSize = data.size();
    movie.storageId = 0x00010001;  // the card
    ASSERT_EQ(sim.OvSimAddObject(camera, &movie, 0), movie.handle);
    ASSERT_EQ(camlet.Open(), 0u);
    ASSERT_EQ(camlet.List(), 1);
    ASSERT_EQ(camlet.OpenSession(1), 0u);

    ObjectInfoRecord info{1, movie.handle};
    ASSERT_EQ(camlet.entry(ov::kOvDevCtrl_ObjectInfo, &info), 0u);
    EXPECT_EQ(info.kind, 5);
    EXPECT_EQ(info.imageSizeIndex, 5);
    EXPECT_EQ(info.compressedSize, data.size());
    EXPECT_STREQ(info.fileName, "MVI_0101.MOV");
    std::vector<std::uint8_t> out(data.size());
    ObjectDataRecord part{1, movie.handle, kObjectData_Part, 0, 0, static_cast<std::uint32_t>(out.size()), out.data()};
    ASSERT_EQ(camlet.entry(ov::kOvDevCtrl_ObjectData, &part), 0u);
    EXPECT_EQ(out, data);

    // Nothing is queued yet: an object the read-ahead does not hold is asked of the camera, which has none
    // by this handle.
    info = {1, 0x28000102};
    EXPECT_EQ(camlet.entry(ov::kOvDevCtrl_ObjectInfo, &info), 0x02002009u);
    part.handle = 0x28000102;
    EXPECT_EQ(camlet.entry(ov::kOvDevCtrl_ObjectData, &part), 0x02002009u);
    EXPECT_EQ(camlet.CloseSession(), 0u);
}

TEST_F(CamletSimTest, CamletBBesideItKeepsItsOwnDeviceStack) {
    PluggedCamera plover;  // CamletB's camera for the system, beside the curlew camera
    ASSERT_TRUE(plover.PlugIn());
    sim.OvSimAddCamera("plover");
    const std::uint32_t curlew = AddCamera("curlew");
    CamletModule camletB;
    ASSERT_TRUE(camletB.Load(ov::os::ThisModuleFolder(), L"CamletB.tnx"));
    ASSERT_EQ(camletB.Open(), 0u);
    ASSERT_EQ(camlet.Open(), 0u);
    EXPECT_TRUE(WatcherClassOf(camletB.lib.Get()));
    EXPECT_TRUE(WatcherClassOf(camlet.lib.Get()));
    ASSERT_EQ(camletB.List(), 1);
    ASSERT_EQ(camlet.List(), 1);
    // Each lists its own family's camera alone.
    DeviceListRecord listed{};
    listed.deviceIndex = 1;
    ASSERT_EQ(camletB.entry(ov::kOvDevCtrl_GetDeviceList, &listed), 0u);
    EXPECT_STREQ(listed.texts[0], "PLV10");
    ASSERT_EQ(camlet.entry(ov::kOvDevCtrl_GetDeviceList, &listed), 0u);
    EXPECT_STREQ(listed.texts[0], "CRL20");

    // Each module's first session of all takes its camera: the counts of open sessions are apart.
    ov::SessionOpenRecord plOpen{1, 0, 0, 0, {}};
    ASSERT_EQ(camletB.entry(ov::kOvDevCtrl_OpenSession, &plOpen), 0u);
    const std::size_t mark = sim.Transactions().size();
    ASSERT_EQ(camlet.OpenSession(1), 0u);
    EXPECT_EQ(PropertyWrites(sim, mark), (std::vector<std::uint32_t>{kComputerControl}));
    EXPECT_EQ(PropertyValue(sim, curlew, kComputerControl), 1);

    // Closing one module leaves the other's transport, watcher and session in place.
    EXPECT_EQ(camlet.Close(), 0u);
    EXPECT_EQ(PropertyValue(sim, curlew, kComputerControl), 0);
    EXPECT_TRUE(WatcherClassOf(camletB.lib.Get()));
    EXPECT_NE(LoadedPath(L"OvtPTP.dll"), L"");
    ov::SessionValueRecord value{1, -1};
    EXPECT_EQ(camletB.entry(ov::kOvDevCtrl_SessionValue, &value), 0u);
    ov::SessionCloseRecord plClose{1, 0, {}};
    EXPECT_EQ(camletB.entry(ov::kOvDevCtrl_CloseSession, &plClose), 0u);
    EXPECT_EQ(camletB.Close(), 0u);
}

TEST_F(CamletSimTest, TwoProcessesShareTheCountOfOpenSessions) {
    const std::uint32_t camera = AddCamera("curlew");
    ASSERT_EQ(camlet.Open(), 0u);
    ASSERT_EQ(camlet.List(), 1);
    ASSERT_EQ(camlet.OpenSession(1), 0u);
    EXPECT_EQ(PropertyWrites(sim, 0), (std::vector<std::uint32_t>{kComputerControl}));

    HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, L"ov_camlet_child_ready");
    HANDLE go = CreateEventW(nullptr, TRUE, FALSE, L"ov_camlet_child_go");
    std::wstring cmd = L"\"" + ov::os::ThisModuleFolder() + L"\\camlet_session_child.exe\"";
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    ASSERT_TRUE(CreateProcessW(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
    HANDLE waits[2] = {ready, pi.hProcess};
    ASSERT_EQ(WaitForMultipleObjects(2, waits, FALSE, 60000), WAIT_OBJECT_0) << "the child ended early";

    // The child holds the second session: closing the first of two writes nothing.
    const std::size_t mark = sim.Transactions().size();
    EXPECT_EQ(camlet.CloseSession(), 0u);
    EXPECT_TRUE(PropertyWrites(sim, mark).empty());
    EXPECT_EQ(PropertyValue(sim, camera, kComputerControl), 1);

    SetEvent(go);  // the child closes the last session of all and checks its writes
    ASSERT_EQ(WaitForSingleObject(pi.hProcess, 60000), WAIT_OBJECT_0);
    DWORD code = 99;
    GetExitCodeProcess(pi.hProcess, &code);
    EXPECT_EQ(code, 0u) << "the step of the child that failed";
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    CloseHandle(ready);
    CloseHandle(go);

    // No session is left anywhere: the next open is the first of all again.
    const std::size_t again = sim.Transactions().size();
    ASSERT_EQ(camlet.OpenSession(1), 0u);
    EXPECT_EQ(PropertyWrites(sim, again), (std::vector<std::uint32_t>{kComputerControl}));
    EXPECT_EQ(camlet.CloseSession(), 0u);
}
