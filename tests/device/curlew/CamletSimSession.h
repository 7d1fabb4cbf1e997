#pragma once
// A Camlet device stack of the test's own with an open session on a simulated camera of the second
// family (OvtPTP.dll in this process): no real pauses, the command waits counted instead of slept,
// the host's messages left alone, and the entry's commands run as the export runs them.
#include "device/curlew/entry/DevCtrlCommands.h"
#include "device/curlew/records/DevCtrlRecords.h"
#include "device/curlew/session/ModuleState.h"
#include "device/curlew/SessionCounter.h"
#include "os/ModulePath.h"
#include "tests/support/SimLibrary.h"
#include <gtest/gtest.h>
#include <windows.h>
#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace ov::curlew::test {

// The waits' clock: every pause is counted, none is slept.
struct CountedWaits {
    static inline int pauses = 0;
    static void Pause(std::uint32_t) { ++pauses; }
    static void Pump() {}
};

// What a read-ahead queue is asked by the poll and the deletion, logged; the object information and
// what a cancel finds scripted.
class LoggingQueue : public TransferQueuePort {
public:
    DeviceControlResult Start(std::int32_t) override { return 0; }
    void Stop() override {}
    bool Holds(std::uint32_t handle) override {
        return std::find(enqueued.begin(), enqueued.end(), handle) != enqueued.end();
    }
    std::optional<Head> PeekHead() override { return std::nullopt; }
    std::optional<std::uint32_t> HeadAwaitingHandOut() override { return std::nullopt; }
    DeviceControlResult GetQueuedObjectInfo(ObjectInfoRecord&) override { return 0; }
    DeviceControlResult ReadQueuedChunk(ObjectDataRecord&) override { return 0; }
    DeviceControlResult AbortTransfer(std::uint32_t) override { return 0; }
    DeviceControlResult DropHeadTransfer(std::uint32_t) override { return 0; }
    bool CopyHeadThumbnail(std::uint32_t, void*, std::uint32_t) override { return false; }

    void EnqueueAndSchedule(std::uint32_t handle) override { enqueued.push_back(handle); }
    CancelledTransfer CancelTransfer(std::uint32_t handle) override {
        cancelled.push_back(handle);
        auto it = requests.find(handle);
        return it == requests.end() ? CancelledTransfer{} : it->second;
    }
    DeviceControlResult ReadObjectInfo(std::uint32_t handle, ObjectInfoRecord& info) override {
        if (!infoReadable) return kNoObjectReads;
        info.handle = handle;
        info.compressedSize = size;
        std::snprintf(info.fileName, sizeof info.fileName, "%s", fileName.c_str());
        return 0;
    }
    DeviceControlResult ReadObjectThrough(std::uint32_t handle, std::uint32_t from, std::uint32_t until) override {
        readThrough.push_back({handle, from, until});
        return 0;
    }

    std::vector<std::uint32_t> enqueued;
    struct Read {
        std::uint32_t handle, from, until;
        friend bool operator==(const Read&, const Read&) = default;
    };
    std::vector<Read> readThrough;
    std::uint32_t size = 0;
    std::string fileName;
    bool infoReadable = true;
    std::map<std::uint32_t, CancelledTransfer> requests;
    std::vector<std::uint32_t> cancelled;
};

class CamletSimSession : public ::testing::Test {
protected:
    void SetUp() override { counterBefore = SharedSessionCounter(); }
    void TearDown() override {
        if (state.IsOpen()) state.CloseModule();
        SharedSessionCounter() = counterBefore;
    }

    // Opens the module and a session on a new camera of the body (a key of sim::kCurlewModels).
    void OpenOn(const char* body = "curlew") {
        ASSERT_TRUE(sim.Load());
        ASSERT_TRUE(sim.OvSimReset());
        camera = sim.OvSimAddCamera(body);
        ASSERT_NE(camera, 0u);
        state.Watcher().UseScanClass("OvCamletTestNoSuchClass");
        state.SetRetryPause([](std::uint32_t) {});
        CountedWaits::pauses = 0;
        state.SetCommandWaits({&CountedWaits::Pause, &CountedWaits::Pump});
        ASSERT_EQ(state.OpenModule(GetModuleHandleW(nullptr),
                                   [](device::DriverWrapper& d) { return d.LoadDriverFrom(os::ThisModuleFolder()); }),
                  0u);
        state.Driver().EnumerateDriverDevices(state.Watcher());
        ASSERT_EQ(state.Driver().DeviceCount(), 1);
        SessionOpenRecord open{1, 0, -1};
        ASSERT_EQ(Run(kOvDevCtrl_OpenSession, &open), 0u);
        session = state.Session(kOvDevCtrlSessionHandle);
        ASSERT_NE(session, nullptr);
        sim.OvSimLogClear();
    }

    DeviceControlResult Run(std::uint32_t command, void* record) { return RunDevCtrlCommand(state, command, record); }

    // The host's operations since the last log clear, in order.
    std::vector<std::uint16_t> Operations() {
        std::vector<std::uint16_t> out;
        for (const OvSimLogEntry& e : sim.Transactions()) out.push_back(e.operation);
        return out;
    }
    std::int64_t CameraValue(std::uint16_t code) {
        std::int64_t v = -1;
        sim.OvSimGetProperty(camera, code, &v);
        return v;
    }

    testsupport::SimLibrary sim;
    std::uint32_t camera = 0;
    ModuleState state;
    CameraSession* session = nullptr;
    std::uint32_t counterBefore = 0;
};

}  // namespace ov::curlew::test
