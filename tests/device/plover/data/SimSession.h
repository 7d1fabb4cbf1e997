#pragma once
// A device layer of the test's own with an open session on a simulated camera of OvtPTP.dll, its
// transfer queue attached before the session opens, and no real pauses.
#include "tests/sim/SimLibrary.h"
#include "device/plover/session/CameraSession.h"
#include "device/plover/entry/DevCtrlCommands.h"
#include "device/plover/session/ModuleState.h"
#include "device/plover/commands/CameraCommands.h"
#include "device/plover/transfer/TransferCommands.h"
#include "os/ModulePath.h"
#include "tests/support/PatternBytes.h"
#include <gtest/gtest.h>
#include <cstring>
#include <vector>

namespace ov::device::test {

inline void NoPause(std::uint32_t) {}
inline void ShortPause(std::uint32_t) { Sleep(1); }

class SimSessionTest : public ::testing::Test {
protected:
    // The transport's limit per transaction, answered when the transport opens.
    virtual std::uint32_t MaxTransfer() const { return 0; }

    void SetUp() override {
        ASSERT_TRUE(sim.Load());
        sim.OvSimReset();
        sim.OvSimSetMaxTransferSize(MaxTransfer());
        camera = sim.OvSimAddCamera(nullptr);
        ASSERT_NE(camera, 0u);
        layer.EventLock().EnableCriticalSection();
        layer.TransactionLock().EnableCriticalSection();
        layer.SetRetryPause(&NoPause);
        AttachTransferQueue(layer, queue);
        ASSERT_TRUE(layer.Driver().LoadDriverFrom(os::ThisModuleFolder()));
        layer.Driver().EnumerateDriverDevices(layer.Watcher());
        ASSERT_EQ(layer.Driver().DeviceCount(), 1);
        ASSERT_EQ(layer.OpenCameraSession(1, false), 0u);
        session = layer.Session(kOvDevCtrlSessionHandle);
        ASSERT_NE(session, nullptr);
        CommandWaits timing;
        timing.pause = &NoPause;
        layer.SetCommandWaits(timing);
        sim.OvSimLogClear();
    }

    void TearDown() override {
        StopTransferQueue(layer);
        layer.CloseCameraSession(false);
        layer.Driver().UnloadDriver();
        layer.SetCommandWaits({});
    }

    // A picture or movie of the camera, for a test that sets more before adding it.
    static OvSimObject Describe(std::uint32_t handleClass, std::uint32_t width, std::uint32_t height,
                                const std::vector<std::uint8_t>* data = nullptr) {
        OvSimObject o{};
        o.handleClass = handleClass;
        o.width = width;
        o.height = height;
        if (data) {
            o.data = data->data();
            o.dataSize = data->size();
        }
        return o;
    }

    std::uint32_t AddObject(std::uint32_t handleClass, std::uint32_t width, std::uint32_t height,
                            const std::vector<std::uint8_t>* data = nullptr, const char* name = nullptr,
                            const char* date = nullptr, std::uint32_t handle = 0) {
        OvSimObject o = Describe(handleClass, width, height, data);
        o.handle = handle;
        o.fileName = name;
        o.captureDate = date;
        return sim.OvSimAddObject(camera, &o, 0);
    }

    // One command as the entry runs its row (the layer of the test is not opened as a module).
    DeviceControlResult RunDevCtrl(std::uint32_t command, void* record) {
        const DeviceControlResult r = FindDevCtrlCommand(command)->handler(layer, record);
        return IsBusy(r) ? kBusyAtEntry : r;
    }
    DeviceControlResult RunObjectInfo(ObjectInfoRecord& r) { return RunDevCtrl(kOvDevCtrl_ObjectInfo, &r); }
    DeviceControlResult RunObjectData(ObjectDataRecord& r) { return RunDevCtrl(kOvDevCtrl_ObjectData, &r); }
    DeviceControlResult RunCommand(CameraCommandRecord& r) { return RunDevCtrl(kOvDevCtrl_CameraCommand, &r); }

    // The host's transactions since the last clear, as operation codes.
    std::vector<std::uint16_t> Ops() {
        std::vector<std::uint16_t> out;
        for (const auto& e : sim.Log())
            if (e.origin == 0) out.push_back(e.operation);
        return out;
    }
    std::vector<OvSimLogEntry> HostLog() {
        std::vector<OvSimLogEntry> out;
        for (const auto& e : sim.Log())
            if (e.origin == 0) out.push_back(e);
        return out;
    }

    SimLibrary sim;
    std::uint32_t camera = 0;
    ModuleState layer;
    TransferQueue queue{&ShortPause};
    CameraSession* session = nullptr;
};

using testsupport::Pattern;

}  // namespace ov::device::test
