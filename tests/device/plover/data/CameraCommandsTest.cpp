// Command 6 against the simulated camera: the operations and parameters of every sub-code, the
// readiness operation, the busy polls with their limits (short pauses, capped counts), the refusals and
// the deletion that is interwoven with the transfer queue.
#include "contracts/PtpCodes.h"
#include "SimSession.h"
#include "device/plover/commands/CameraCommandTable.h"
#include "device/plover/commands/CameraCommands.h"
#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include <vector>

using namespace ov;
using namespace ov::device;
using namespace ov::device::test;

namespace {

struct Sent {
    std::uint16_t op;
    std::vector<std::uint32_t> params;
    bool operator==(const Sent&) const = default;
};

std::string Show(const std::vector<Sent>& v) {
    std::string s;
    char b[32];
    for (const auto& e : v) {
        std::snprintf(b, sizeof b, "%04X(", e.op);
        s += b;
        for (auto p : e.params) {
            std::snprintf(b, sizeof b, "%X,", p);
            s += b;
        }
        s += ") ";
    }
    return s;
}

class CameraCommands : public SimSessionTest {
protected:
    std::vector<Sent> SentLog() {
        std::vector<Sent> out;
        for (const auto& e : HostLog())
            out.push_back({e.operation, std::vector<std::uint32_t>(e.params, e.params + e.paramCount)});
        return out;
    }
    DeviceControlResult Command(std::int32_t sub, std::int32_t p1 = 0, std::int32_t p2 = 0) {
        CameraCommandRecord r{1, sub, p1, p2, 0x7777};
        return RunCommand(r);
    }
    void BusyReady(std::uint32_t count) {
        sim.OvSimFailResponse(camera, ov::ptp::op::kDeviceReady, ov::ptp::rc::kDeviceBusy, 0, nullptr, count);
    }
    void Cap(std::uint32_t polls) {
        CommandWaits t;
        t.pause = &NoPause;
        t.pollCap = polls;
        layer.SetCommandWaits(t);
    }
};

}  // namespace

// Every sub-code with a plain path: what goes to the camera, in order.
TEST_F(CameraCommands, EachSubCodeSendsItsOperationAndParameters) {
    struct Case {
        std::int32_t sub, p1, p2;
        std::vector<Sent> sent;
    };
    const std::vector<Case> cases = {
        {0, 3, 1, {{ov::ptp::op::kDeviceReady, {}}, {0x9207, {0xFFFFFFFF, 3}}}},
        {0, 3, 0, {{ov::ptp::op::kDeviceReady, {}}, {0x9207, {0xFFFFFFFF, 3}}, {ov::ptp::op::kDeviceReady, {}}}},
        {1, 4, 0, {{ov::ptp::op::kDeviceReady, {}}, {0x9207, {0xFFFFFFFE, 4}}, {ov::ptp::op::kDeviceReady, {}}}},
        {2, 5, 0, {{ov::ptp::op::kDeviceReady, {}}, {0x9207, {5, 0}}, {ov::ptp::op::kDeviceReady, {}}}},
        {3, 0, 0, {{0x90C1, {}}}},
        {3, 1, 0, {{0x90C1, {}}, {ov::ptp::op::kDeviceReady, {}}}},
        {3, 0, 1, {{ov::ptp::op::kDeviceReady, {}}}},
        {3, 0, 2, {{0x9206, {}}}},
        {6, 2, 0, {{ov::ptp::op::kDeviceReady, {}}, {0x9207, {16, 2}}, {ov::ptp::op::kDeviceReady, {}}}},
        {8, 0, 0, {{ov::ptp::op::kDeviceReady, {}}, {0x9201, {}}, {ov::ptp::op::kDeviceReady, {}}}},
        {4, 1, 7, {{0x9204, {2, 7}}}},
        {9, 11, 12, {{0x9205, {11, 12}}}},
        {13, 0, 0, {{0x9402, {}}}},
        {14, 5, 6, {{0x9404, {5, 6}}}},
        {15, 0, 0, {{ov::ptp::op::kDeviceReady, {}}, {0x9405, {}}}},
        {16, 0, 0, {{ov::ptp::op::kDeviceReady, {}}, {0x9406, {}}}},
        {13, 1, 0, {{0x9403, {}}}},
        {8, 1, 0, {{0x9202, {}}}},
        {10, 3, 4, {{0x90CE, {3, 4}}}},
        {12, 1, 2, {{0x920C, {1, 2}}, {ov::ptp::op::kDeviceReady, {}}}},
        {17, 0x0F000001, 0, {{0x940C, {0x0F000001}}}},
        {18, 1, 2, {{0x941B, {1, 2}}}},
        {19, 5, 6, {{0x90CE, {5, 6}}}},
        {20, 3, 0, {{ov::ptp::op::kDeviceReady, {}}, {0x9207, {0xFFFFFFFF, 3}}}},
        {21, 3, 0, {{ov::ptp::op::kDeviceReady, {}}, {0x9207, {0xFFFFFFFE, 3}}}},
        {22, 0, 0, {{ov::ptp::op::kDeviceReady, {}}}},
        {23, 0, 0, {{0x9420, {}}}},
        {24, 1, 0, {{0x9426, {1}}}},
        {25, 8, 9, {{0x9424, {8, 9}}}},
        {26, 0, 0, {{0x9425, {}}}},
        {27, 1, 0, {{0x9422, {1}}}},
        {28, 0, 0, {{0x9433, {}}}},
        {29, 0, 0, {{0x9436, {1, 0}}}},
        {30, 0, 0, {{0x9436, {2, 0}}}},
        {31, 0, 0, {{0x9436, {0x202, 0}}}},
        {32, 0, 0, {{0x9436, {0x102, 0}}}},
        {33, 0, 0, {{0x9436, {0x201, 0}}}},
        {34, 6, 0, {{ov::ptp::op::kDeviceReady, {}}, {0x9207, {6, 0}}}},
        {11, 0, 0, {{0x920A, {}}}},
        {11, 1, 0, {{0x920B, {}}}},
    };
    for (const auto& c : cases) {
        sim.OvSimLogClear();
        Command(c.sub, c.p1, c.p2);
        auto sent = SentLog();
        // The camera may answer a few polls busy after a release: count the polls as one.
        const Sent poll{ov::ptp::op::kDeviceReady, {}};
        while (sent.size() >= 3 && sent.back() == poll && sent[sent.size() - 2] == poll) sent.pop_back();
        EXPECT_EQ(sent, c.sent) << "sub-code " << c.sub << " (" << c.p1 << ", " << c.p2 << "): " << Show(sent);
    }
}

TEST_F(CameraCommands, SessionAndSubCodeChecks) {
    CameraCommandRecord noSession{2, 22, 0, 0, 0};
    EXPECT_EQ(RunCommand(noSession), 0x02F50390u);
    EXPECT_EQ(Command(35), 0x02F504D6u);
    EXPECT_EQ(Command(-1), 0x02F504D6u);
    EXPECT_TRUE(SentLog().empty());
    // p1 = 1, p2 = 1 names no operation: the operation table refuses it.
    EXPECT_EQ(Command(3, 1, 1), 0x02F6021Cu);
}

TEST_F(CameraCommands, CameraLockFollowsTheAnswer) {
    EXPECT_EQ(Command(5, 1), 0u);
    EXPECT_EQ(session->SessionValue(), 1);
    OvSimCameraState state{};
    sim.OvSimGetCameraState(camera, &state);
    EXPECT_EQ(state.cameraLock, 1u);
    EXPECT_EQ(Command(5, 2), 0u);  // any other p1 unlocks
    EXPECT_EQ(session->SessionValue(), 0);
    sim.OvSimGetCameraState(camera, &state);
    EXPECT_EQ(state.cameraLock, 0u);
    EXPECT_EQ(SentLog(), (std::vector<Sent>{{0x90C2, {1}}, {0x90C2, {0}}}));

    sim.OvSimFailResponse(camera, 0x90C2, 0x2002, 0, nullptr, 1);
    EXPECT_EQ(Command(5, 1), 0x02002002u);
    EXPECT_EQ(session->SessionValue(), 0);
}

TEST_F(CameraCommands, PollLimitsAndTheirWords) {
    // Live-view start: 20 polls; all busy gives the busy class, which the entry turns into 0x0A000000.
    BusyReady(1 + 20);  // the readiness ask before 0x9201, then 20 polls
    sim.OvSimLogClear();
    CameraCommandRecord start{1, 8, 0, 0, 0};
    EXPECT_EQ(ExecuteCameraCommand({session, &queue, ReadContext(layer, 1), {&NoPause, nullptr, 0}}, start),
              0xFE000000u);
    EXPECT_EQ(SentLog().size(), 1u + 1u + 20u);
    sim.OvSimClearFaults();
    Command(8, 1);                 // end live view
    BusyReady(1 + 18);             // and the camera itself answers busy once after a start
    EXPECT_EQ(Command(8, 0), 0u);  // the 20th poll answers

    // Ending with p1 = 2 sends 0x9202 and polls: all busy is the plain limit word.
    BusyReady(20);
    sim.OvSimLogClear();
    EXPECT_EQ(Command(8, 2), 0x05F505FCu);
    EXPECT_EQ(SentLog().front().op, 0x9202);
    EXPECT_EQ(SentLog().size(), 21u);
    sim.OvSimClearFaults();

    // Capture: 340,000 polls (capped here), none with p2 = 1; busy answers of the release itself.
    Cap(7);
    BusyReady(0);
    sim.OvSimLogClear();
    EXPECT_EQ(Command(0, 1, 0), 0x05F505FCu);
    EXPECT_EQ(SentLog().size(), 1u + 1u + 7u);
    EXPECT_EQ(Command(0, 1, 1), 0u);  // the readiness ask is not looked at
    sim.OvSimClearFaults();
    for (std::int32_t sub : {0, 1, 20, 21}) {
        sim.OvSimFailResponse(camera, 0x9207, ov::ptp::rc::kDeviceBusy, 0, nullptr, 1);
        EXPECT_EQ(Command(sub, 1), 0x0AF50512u) << sub;
    }
    sim.OvSimFailResponse(camera, ov::ptp::op::kDeviceReady, ov::ptp::rc::kDeviceBusy, 0, nullptr, 1);
    EXPECT_EQ(Command(3, 0, 1), 0x0AF50512u);
    sim.OvSimFailResponse(camera, 0x90C1, ov::ptp::rc::kDeviceBusy, 0, nullptr, 1);
    EXPECT_EQ(Command(3, 1, 0), 0x0A000000u);  // the busy word, as the entry hands it out

    // Terminate capture: busy and still-working answers keep it polling, now within the capture bound.
    BusyReady(0);
    sim.OvSimLogClear();
    EXPECT_EQ(Command(12, 0, 0), 0x05F505FCu);
    EXPECT_EQ(SentLog().size(), 1u + 7u);
    sim.OvSimClearFaults();
    sim.OvSimFailResponse(camera, ov::ptp::op::kDeviceReady, 0xA200, 0, nullptr, 3);
    EXPECT_EQ(Command(12, 0, 0), 0u);
    sim.OvSimFailResponse(camera, ov::ptp::op::kDeviceReady, 0xA200, 0, nullptr,
                          2);               // the readiness ask and the first poll
    EXPECT_EQ(Command(1, 1), 0x1500A200u);  // for other sub-codes the working class ends the poll
}

TEST_F(CameraCommands, PreCaptureWordsAndSpotWhiteBalanceEnd) {
    sim.OvSimFailResponse(camera, 0x9207, ov::ptp::rc::kDeviceBusy, 0, nullptr, 1);
    EXPECT_EQ(Command(2, 1), 0x08F50505u);
    sim.OvSimFailResponse(camera, 0x9207, 0x2019, 0, nullptr, 1);
    EXPECT_EQ(Command(34, 1), 0x08F50505u);
    sim.OvSimFailResponse(camera, 0x9207, 0xA003, 0, nullptr, 1);  // class 0x0A
    EXPECT_EQ(Command(2, 1), 0x08F50505u);
    // The poll ends with class 0x07.
    sim.OvSimFailResponse(camera, ov::ptp::op::kDeviceReady, 0xA002, 0, nullptr,
                          2);  // the readiness ask, then the first poll
    EXPECT_EQ(Command(2, 1), 0x08F50602u);

    // The end of spot white balance polls with its own operation, only after a busy answer.
    sim.OvSimFailResponse(camera, 0x9403, ov::ptp::rc::kDeviceBusy, 0, nullptr, 3);
    sim.OvSimLogClear();
    EXPECT_EQ(Command(13, 1), 0u);
    EXPECT_EQ(SentLog(), (std::vector<Sent>{{0x9403, {}}, {0x9403, {}}, {0x9403, {}}, {0x9403, {}}}));
    sim.OvSimFailResponse(camera, 0x9403, ov::ptp::rc::kDeviceBusy, 0, nullptr, 0);
    EXPECT_EQ(Command(13, 1), 0x05F505FCu);
    sim.OvSimClearFaults();
    sim.OvSimFailResponse(camera, 0x9403, ov::ptp::rc::kDeviceBusy, 0, nullptr, 1);
    EXPECT_EQ(Command(13, 2), 0x0A000000u);  // only p1 = 1 waits
}

TEST_F(CameraCommands, MovieRecordingAnswersSetTheDeferFlag) {
    sim.OvSimSetProperty(camera, 0xD0A4, 1);  // recording prohibited: answered with parameter 1
    EXPECT_EQ(Command(11, 0), 0x1A000000u);
    EXPECT_TRUE(session->Defer());
    session->SetDefer(false);
    sim.OvSimSetProperty(camera, 0xD0A4, 0);
    EXPECT_EQ(Command(11, 0), 0u);
    EXPECT_TRUE(session->Defer());
    session->SetDefer(false);
    sim.OvSimFailResponse(camera, 0x920A, 0x2002, 0, nullptr, 1);
    EXPECT_EQ(Command(11, 0), 0x02002002u);
    EXPECT_FALSE(session->Defer());
    EXPECT_EQ(Command(11, 1), 0u);  // recording ends
    EXPECT_FALSE(session->Defer());
}

namespace {
int g_closes = 0;
LRESULT CALLBACK CountingProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    if (m == WM_CLOSE) {
        ++g_closes;
        return 0;
    }
    return DefWindowProcW(w, m, wp, lp);
}
}  // namespace

TEST_F(CameraCommands, PollingDispatchesCloseAndDropsOtherMessages) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = &CountingProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"OvPollProbe";
    RegisterClassW(&wc);
    HWND w = CreateWindowW(L"OvPollProbe", L"", 0, 0, 0, 10, 10, nullptr, nullptr, wc.hInstance, nullptr);
    ASSERT_NE(w, nullptr);
    g_closes = 0;
    PostMessageW(w, WM_USER + 5, 0, 0);
    PostMessageW(w, WM_CLOSE, 0, 0);
    BusyReady(2);  // the readiness ask and the first poll
    EXPECT_EQ(Command(6, 1), 0u);
    EXPECT_EQ(g_closes, 1);
    MSG msg;
    EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));  // the other message was dropped
    DestroyWindow(w);
    UnregisterClassW(L"OvPollProbe", wc.hInstance);
}

// ---- deletion of a picture held in the camera's memory ----

TEST_F(CameraCommands, DeleteWithoutARequestSendsNothing) {
    const std::uint32_t h = AddObject(5, 6048, 4024);
    session->QueueEventBack(1, static_cast<std::int32_t>(h), 0);
    session->QueueEventBack(2, static_cast<std::int32_t>(h), 0);
    session->QueueEventBack(6, 0, 0);
    EXPECT_EQ(Command(7, static_cast<std::int32_t>(h)), 0u);
    EXPECT_TRUE(SentLog().empty());
    EXPECT_TRUE(sim.OvSimObjectExists(camera, h));
    const auto events = session->EventsSnapshot();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, 6);

    // A handle with a companion: neither has a request, so the companion is deleted once it appears.
    const std::uint32_t raw = 0x2F000123;
    EXPECT_EQ(Command(7, static_cast<std::int32_t>(raw)), 0u);
    EXPECT_TRUE(SentLog().empty());
    EXPECT_FALSE(session->RemovePendingHandle(raw));
    EXPECT_TRUE(session->RemovePendingHandle(0x0F000123));  // low 27 bits, bit 27 set
}

TEST_F(CameraCommands, DeleteOfAQueuedObjectCutsItsTransferShort) {
    const auto data = Pattern(3000, 9);
    const std::uint32_t h = AddObject(5, 6048, 4024, &data);
    queue.Enqueue(h);
    ASSERT_EQ(queue.Schedule(h), 0u);  // no thread runs: the request stays queued
    session->QueueEventBack(1, static_cast<std::int32_t>(h), 0);
    EXPECT_EQ(Command(7, static_cast<std::int32_t>(h)), 0u);
    EXPECT_EQ(SentLog(), (std::vector<Sent>{{0x1008, {h}}, {0x90C3, {h}}}));
    EXPECT_FALSE(sim.OvSimObjectExists(camera, h));
    EXPECT_EQ(queue.Size(), 0u);
    EXPECT_TRUE(session->EventsSnapshot().empty());

    // Answered busy: the object is read off the camera and thrown away.
    const auto big = Pattern(TransferQueue::kPieceSize + 10, 10);
    const std::uint32_t b = AddObject(5, 6048, 4024, &big);
    queue.Enqueue(b);
    queue.Schedule(b);
    sim.OvSimFailResponse(camera, 0x90C3, ov::ptp::rc::kDeviceBusy, 0, nullptr, 1);
    sim.OvSimLogClear();
    EXPECT_EQ(Command(7, static_cast<std::int32_t>(b)), 0u);
    const auto sent = SentLog();
    ASSERT_EQ(sent.size(), 5u) << Show(sent);
    EXPECT_EQ(sent[1], (Sent{0x90C3, {b}}));
    EXPECT_EQ(sent[2], (Sent{0x1008, {b}}));
    EXPECT_EQ(sent[3], (Sent{0x101B, {b, 0, TransferQueue::kPieceSize}}));
    EXPECT_EQ(sent[4], (Sent{0x101B, {b, TransferQueue::kPieceSize, 10}}));
    EXPECT_FALSE(sim.OvSimObjectExists(camera, b));  // read through, the camera's memory is free of it

    // A request whose information cannot be read.
    const std::uint32_t gone = (5u << 27) | 0x777;
    queue.Enqueue(gone);
    queue.Schedule(gone);
    EXPECT_EQ(Command(7, static_cast<std::int32_t>(gone)), 0x02F50414u);
}

TEST_F(CameraCommands, DeleteOfARequestNotYetScheduledWaitsForTheCamera) {
    const std::uint32_t h = AddObject(5, 6048, 4024);
    queue.Enqueue(h);  // created, never scheduled
    EXPECT_EQ(Command(7, static_cast<std::int32_t>(h)), 0u);
    EXPECT_TRUE(SentLog().empty());
    EXPECT_TRUE(session->RemovePendingHandle(h));
}

TEST_F(CameraCommands, DeleteAfterTheReadAheadIsThroughSendsNothing) {
    // The camera freed the picture when the read-ahead took its last byte: there is nothing to delete.
    const auto data = Pattern(3000, 11);
    const std::uint32_t h = AddObject(5, 6048, 4024, &data);
    ASSERT_EQ(StartTransferQueue(layer, 1), 0u);
    ASSERT_TRUE(queue.EnqueueAndSchedule(h));
    for (int i = 0; i < 10000 && !(queue.Find(h) && queue.Find(h)->done); ++i) Sleep(1);
    ASSERT_TRUE(queue.Find(h) && queue.Find(h)->done);
    EXPECT_FALSE(sim.OvSimObjectExists(camera, h));
    session->QueueEventBack(1, static_cast<std::int32_t>(h), 0);
    sim.OvSimLogClear();
    EXPECT_EQ(Command(7, static_cast<std::int32_t>(h)), 0u);
    EXPECT_TRUE(SentLog().empty()) << Show(SentLog());
    EXPECT_TRUE(session->EventsSnapshot().empty());
}

// The read-ahead failed and the host read the picture through from the camera itself: the camera freed
// it all the same, so its deletion finds it read through, as after the thread's own read.
TEST_F(CameraCommands, DeleteAfterTheHostReadAFailedReadAheadThroughSendsNothing) {
    const auto data = Pattern(3000, 12);
    const std::uint32_t h = AddObject(5, 6048, 4024, &data);
    sim.OvSimFailResponse(camera, 0x101B, ov::ptp::rc::kGeneralError, 0, nullptr, 1);
    ASSERT_EQ(StartTransferQueue(layer, 1), 0u);
    ASSERT_TRUE(queue.EnqueueAndSchedule(h));
    for (int i = 0; i < 10000 && !(queue.Find(h) && queue.Find(h)->state == kTransferFailed); ++i) Sleep(1);
    ASSERT_EQ(queue.Find(h)->state, kTransferFailed);
    std::vector<std::uint8_t> piece(data.size());
    ObjectDataRecord r{kOvDevCtrlSessionHandle, h, kOvObjectData_Part, 0, 0, 0,
                       static_cast<std::uint32_t>(piece.size()), piece.data()};
    ASSERT_EQ(RunObjectData(r), 0u);
    EXPECT_TRUE(piece == data);
    EXPECT_FALSE(sim.OvSimObjectExists(camera, h));
    EXPECT_TRUE(queue.Find(h)->done);
    session->QueueEventBack(1, static_cast<std::int32_t>(h), 0);
    sim.OvSimLogClear();
    EXPECT_EQ(Command(7, static_cast<std::int32_t>(h)), 0u);
    EXPECT_TRUE(SentLog().empty()) << Show(SentLog());
}
