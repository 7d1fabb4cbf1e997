#pragma once
// A Camlet device stack of the test's own (not the module file's): opened on the in-process fake
// transport, scans of a setup class nobody fills, no real pauses, and a scripted transfer queue to hand
// in. The camera's DeviceInfo names the model given.
#include "device/curlew/entry/DevCtrlCommands.h"
#include "device/curlew/session/ModuleState.h"
#include "device/curlew/SessionCounter.h"
#include "tests/device/FakeTransport.h"
#include <gtest/gtest.h>
#include <windows.h>
#include <optional>
#include <string>
#include <vector>

namespace ov::curlew::test {

using device::test::DeviceInfoDataset;
using device::test::FakeAnswer;
using device::test::FakeTransport;

inline void NoPause(std::uint32_t) {}

// What the entry and the session ask of the transfer queue, scripted and logged.
class FakeQueue : public TransferQueuePort {
public:
    DeviceControlResult Start(std::int32_t sessionHandle) override {
        started.push_back(sessionHandle);
        return 0;
    }
    void Stop() override { ++stops; }
    bool Holds(std::uint32_t) override { return holds; }
    std::optional<Head> PeekHead() override { return head; }
    std::optional<std::uint32_t> HeadAwaitingHandOut() override { return awaitingHandOut; }
    DeviceControlResult GetQueuedObjectInfo(ObjectInfoRecord& r) override {
        calls.push_back({-1, r.handle});
        return 0;
    }
    DeviceControlResult ReadQueuedChunk(ObjectDataRecord& r) override {
        calls.push_back({1, r.handle});
        return 0;
    }
    DeviceControlResult AbortTransfer(std::uint32_t handle) override {
        calls.push_back({3, handle});
        return 0;
    }
    DeviceControlResult DropHeadTransfer(std::uint32_t handle) override {
        calls.push_back({4, handle});
        return 0;
    }
    bool CopyHeadThumbnail(std::uint32_t handle, void*, std::uint32_t) override {
        calls.push_back({0, handle});
        return thumbnailKept;
    }

    std::vector<std::int32_t> started;
    int stops = 0;
    bool holds = true;  // whether the read-ahead has a request for every object, or for none
    std::optional<Head> head;
    std::optional<std::uint32_t> awaitingHandOut;
    bool thumbnailKept = false;  // what a copy of the head's thumbnail answers
    std::vector<std::pair<std::int32_t, std::uint32_t>> calls;  // {data type (-1: command 7), handle}
};

class CamletStateTest : public ::testing::Test {
protected:
    static constexpr std::uint32_t kTransportSession = 77;

    void SetUp() override {
        state.Watcher().UseScanClass("OvCamletTestNoSuchClass");
        state.SetRetryPause(&NoPause);
        counterBefore = SharedSessionCounter();
    }
    void TearDown() override {
        if (state.IsOpen()) state.CloseModule();
        SharedSessionCounter() = counterBefore;
    }

    // Opens the module on the fake with one camera of the model, listed in the device table under the
    // identity text (the model unless given).
    void OpenWithCamera(const std::string& model = "CRL20", const std::string& identity = {}) {
        fake.devices = {{9, identity.empty() ? model : identity}};
        fake.answers[0x1001] = {FakeAnswer{.data = DeviceInfoDataset({0x1001, 0x90C7}, model)}};
        ASSERT_EQ(state.OpenModule(GetModuleHandleW(nullptr),
                                   [](device::DriverWrapper& d) { return d.BindEntry(&FakeTransport::Entry); }),
                  0u);
        state.Driver().EnumerateDriverDevices(state.Watcher());
        ASSERT_EQ(state.Driver().DeviceCount(), 1);
    }
    DeviceControlResult Run(std::uint32_t command, void* record) { return RunDevCtrlCommand(state, command, record); }
    DeviceControlResult OpenSession(std::int32_t deviceIndex = 1, std::int32_t* flags = nullptr) {
        SessionOpenRecord r{deviceIndex, 0, -1};
        const DeviceControlResult result = Run(kOvDevCtrl_OpenSession, &r);
        if (flags) *flags = r.modelFlags;
        if (result == 0) {
            EXPECT_EQ(r.session, 1);
        }
        return result;
    }
    DeviceControlResult CloseSession(std::int32_t handle = 1) {
        SessionCloseRecord r{handle};
        return Run(kOvDevCtrl_CloseSession, &r);
    }
    // The transactions since the mark, as {code, first parameter, first byte sent}.
    struct Sent {
        std::uint16_t code;
        std::uint32_t param;
        std::int32_t byte;  // -1 without data
        friend bool operator==(const Sent&, const Sent&) = default;
    };
    std::vector<Sent> SentFrom(std::size_t mark) const {
        std::vector<Sent> out;
        for (std::size_t i = mark; i < fake.log.size(); ++i) {
            const auto& t = fake.log[i];
            out.push_back({t.code, t.params.empty() ? 0 : t.params[0], t.sent.empty() ? -1 : t.sent[0]});
        }
        return out;
    }
    std::uint32_t Counter() const { return SharedSessionCounter(); }

    FakeTransport fake;
    ModuleState state;
    std::uint32_t counterBefore = 0;
};

}  // namespace ov::curlew::test
