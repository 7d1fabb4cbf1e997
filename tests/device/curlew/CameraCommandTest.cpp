// Commands 6, 9 and 12 to 14 through the entry on a simulated second-family camera: the sub-codes
// with their operations, ready waits, completion polls (counted, never slept) and result rules; the
// camera-lock count; deletion with the RAW companion; the camera clock; the vendor data blocks; and
// the host's messages while a command waits.
#include "CamletSimSession.h"
#include "device/curlew/CameraCommandResults.h"
#include "device/curlew/commands/CameraCommands.h"
#include "device/curlew/vendor/VendorDataCommands.h"
#include "contracts/PtpCodes.h"
#include <cstring>

namespace ptp = ov::ptp;
using ov::DeviceControlResult;
using namespace ov::curlew;
using namespace ov::curlew::test;

namespace {

constexpr std::uint16_t kBusy = ptp::rc::kDeviceBusy;
using Ops = std::vector<std::uint16_t>;

class CamletCameraCommand : public CamletSimSession {
protected:
    // The row handler's own word (the entry would turn a busy word into 0x0B000000).
    DeviceControlResult Command(std::int32_t sub, std::int32_t p1 = 0, std::int32_t p2 = 0) {
        CameraCommandRecord r{1, sub, p1, p2};
        return CameraCommand(state, &r);
    }
    std::int32_t LockCount() {
        SessionValueRecord r{1, -99};
        EXPECT_EQ(Run(ov::kOvDevCtrl_SessionValue, &r), 0u);
        return r.value;
    }
    // The parameters of each 0x90C2 since the last log clear.
    std::vector<std::uint32_t> LockWrites() {
        std::vector<std::uint32_t> out;
        for (const OvSimLogEntry& e : sim.Transactions())
            if (e.operation == ptp::op::kSetCameraLock) out.push_back(e.params[0]);
        return out;
    }
    void FailAfter(std::uint16_t op, std::uint16_t response, std::uint32_t skip, std::uint32_t count) {
        ASSERT_TRUE(sim.OvSimFailResponseAfter(camera, op, response, skip, count));
    }
};

}  // namespace

TEST_F(CamletCameraCommand, SubCodesSendTheirOperationsWaitAndMapTheResult) {
    ASSERT_NO_FATAL_FAILURE(OpenOn());
    static constexpr std::uint16_t R = ptp::op::kDeviceReady, C = ptp::op::kInitiateCaptureRecInMedia;
    struct Fault {
        std::uint16_t op, response;
        std::uint32_t skip, count;
    };
    struct Case {
        const char* what;
        std::int32_t sub, p1, p2;
        Fault fault;  // op 0: none
        DeviceControlResult result;
        Ops ops;
        int pauses;
    };
    const Case cases[] = {
        {"capture, ready at once", 0, 0, 0, {}, 0, {R, C, R, R}, 1},
        {"capture after a busy ready wait", 1, 0, 0, {R, kBusy, 0, 3}, 0, {R, R, R, R, C, R, R}, 4},
        {"capture: ready wait gives up", 0, 0, 0, {R, kBusy, 0, 100}, kStayedBusyBeforeCommand, Ops(19, R), 18},
        {"capture refused busy", 0, 0, 0, {C, kBusy, 0, 1}, kCaptureRefusedBusy, {R, C}, 0},
        {"pre-capture refused", 2, 0, 0, {C, 0xA009, 0, 1}, kPreCaptureRefused, {R, C}, 0},
        {"pre-capture out of focus", 2, 0, 0, {R, ptp::rc::kOutOfFocus, 1, 1}, kPreCaptureOutOfFocus, {R, C, R}, 0},
        {"poll limit", 6, 0, 0, {R, kBusy, 1, 1000}, kPollLimitReached, [] {
             Ops o{R, C};
             o.insert(o.end(), 650, R);
             return o;
         }(), 649},
        {"AF drive with its question", 3, 0, 0, {}, 0, {R, ptp::op::kAfDrive, R, R}, 1},
        {"AF drive without a poll", 3, 1, 0, {}, 0, {ptp::op::kAfDrive}, 0},
        {"readiness as the operation", 3, 1, 1, {}, 0, {R}, 0},
        {"readiness refused busy", 3, 1, 1, {R, kBusy, 0, 1}, kCaptureRefusedBusy, {R}, 0},
        {"AF cancel", 3, 1, 2, {}, 0, {ptp::op::kAfDriveCancel}, 0},
        {"no operation", 3, 0, 1, {}, kUnknownOperation, {}, 0},
        {"no cancel without p1 = 1", 3, 0, 2, {}, kUnknownOperation, {}, 0},
        {"live view starts", 8, 0, 0, {}, 0, {R, ptp::op::kStartLiveView, R, R, R}, 2},
        {"live view ends on any other p1, unpolled", 8, 2, 0, {R, kBusy, 0, 1000}, 0, {ptp::op::kEndLiveView}, 0},
        {"live view stays busy", 8, 0, 0, {R, kBusy, 0, 1000}, ov::device::kBusyTransport, [] {
             Ops o{R, ptp::op::kStartLiveView};
             o.insert(o.end(), 20, R);
             return o;
         }(), 19},
        {"live view ends", 8, 1, 0, {}, 0, {ptp::op::kEndLiveView}, 0},
        {"movie starts", 11, 0, 0, {}, 0, {ptp::op::kStartMovieRecInCard}, 0},
        {"movie ends", 11, 1, 0, {}, 0, {ptp::op::kEndMovieRecInCard}, 0},
        {"terminate while still working", 12, 1, 2, {R, ptp::rc::kStillWorking, 0, 2}, 0,
         {ptp::op::kTerminateCapture, R, R, R}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sim.OvSimClearFaults();
        sim.OvSimSetBusyPolls(camera, 0);  // what the last command left the camera doing
        if (c.fault.op) FailAfter(c.fault.op, c.fault.response, c.fault.skip, c.fault.count);
        sim.OvSimLogClear();
        CountedWaits::pauses = 0;
        EXPECT_EQ(Command(c.sub, c.p1, c.p2), c.result);
        EXPECT_EQ(Operations(), c.ops);
        EXPECT_EQ(CountedWaits::pauses, c.pauses);
    }
    sim.OvSimClearFaults();

    CameraCommandRecord bad{1, 14, 0, 0};
    EXPECT_EQ(Run(ov::kOvDevCtrl_CameraCommand, &bad), kCommandUnknownSubCode);
    CameraCommandRecord noSession{2, 0, 0, 0};
    EXPECT_EQ(Run(ov::kOvDevCtrl_CameraCommand, &noSession), kCommandNoSession);
    // At the entry every busy word is one word.
    FailAfter(ptp::op::kDeviceReady, kBusy, 0, 1000);
    CameraCommandRecord liveView{1, 8, 0, 0};
    EXPECT_EQ(Run(ov::kOvDevCtrl_CameraCommand, &liveView), 0x0B000000u);
    sim.OvSimClearFaults();
}

// The first lock takes the camera, the last unlock gives it back; an unlock with nothing locked
// changes nothing, so the next lock is sent again.
TEST_F(CamletCameraCommand, CameraLockCountNeverGoesBelowZero) {
    ASSERT_NO_FATAL_FAILURE(OpenOn());
    struct Step {
        std::int32_t p1;
        std::int32_t count;
        std::vector<std::uint32_t> sent;
    };
    const Step steps[] = {
        {1, 1, {1}}, {1, 2, {}}, {0, 1, {}}, {0, 0, {0}}, {0, 0, {}}, {7, 0, {}}, {1, 1, {1}},
    };
    for (const Step& s : steps) {
        sim.OvSimLogClear();
        EXPECT_EQ(Command(5, s.p1), 0u);
        EXPECT_EQ(LockCount(), s.count);
        EXPECT_EQ(LockWrites(), s.sent);
    }
    // A refused hand-back keeps the count.
    ASSERT_TRUE(sim.OvSimFailResponse(camera, ptp::op::kSetCameraLock, ptp::rc::kGeneralError, 0, nullptr, 1));
    EXPECT_NE(Command(5, 0), 0u);
    EXPECT_EQ(LockCount(), 1);
}

// Deletion: a queued object's request cancelled, then the object deleted (or, not yet read, left for
// the camera's announcement); a paired JPEG takes its RAW companion with it.
TEST_F(CamletCameraCommand, DeletionCancelsDeletesAndFollowsTheCompanion) {
    LoggingQueue queue;
    state.SetTransferQueue(&queue);
    ASSERT_NO_FATAL_FAILURE(OpenOn());
    using Found = ObjectTransferHooks::CancelledTransfer::Found;
    auto add = [&](std::uint32_t handle) {
        OvSimObject o{};
        o.handle = handle;
        ASSERT_EQ(sim.OvSimAddObject(camera, &o, 0), handle);
    };
    queue.fileName = "DSC_0001.JPG";
    queue.size = 100;

    // Nothing queued: nothing to do; a paired JPEG's companion is left for the camera's announcement.
    EXPECT_EQ(Command(7, 0x28000001), 0u);
    EXPECT_EQ(Command(7, 0x2F000002), 0u);
    EXPECT_TRUE(Operations().empty());
    EXPECT_TRUE(session->RemovePendingHandle(0x0F000002));
    EXPECT_FALSE(session->RemovePendingHandle(0x28000001));

    // Queued but never scheduled: pending.
    queue.requests[0x28000003] = {Found::Cancelled, false};
    EXPECT_EQ(Command(7, 0x28000003), 0u);
    EXPECT_TRUE(session->RemovePendingHandle(0x28000003));

    // Scheduled: deleted, the paired JPEG's companion too.
    add(0x2F000004);
    add(0x0F000004);
    queue.requests[0x2F000004] = {Found::Cancelled, true};
    queue.requests[0x0F000004] = {Found::Cancelled, true, 500, 0, 12};
    sim.OvSimLogClear();
    EXPECT_EQ(Command(7, 0x2F000004), 0u);
    EXPECT_EQ(Operations(), (Ops{ptp::op::kDeleteImage, ptp::op::kDeleteImage}));
    EXPECT_FALSE(sim.OvSimObjectExists(camera, 0x2F000004));
    EXPECT_FALSE(sim.OvSimObjectExists(camera, 0x0F000004));

    // A long name is read through from where the thread stopped.
    queue.requests[0x28000005] = {Found::Cancelled, true, 900, 300, 20};
    sim.OvSimLogClear();
    EXPECT_EQ(Command(7, 0x28000005), 0u);
    EXPECT_TRUE(Operations().empty());
    EXPECT_EQ(queue.readThrough, (std::vector<LoggingQueue::Read>{{0x28000005, 300, 900}}));

    // A busy deletion with p2 = 6 is polled with 0x90C3 (0) until the camera has done it.
    add(0x28000006);
    queue.requests[0x28000006] = {Found::Cancelled, true};
    ASSERT_TRUE(sim.OvSimFailResponse(camera, ptp::op::kDeleteImage, kBusy, 0, nullptr, 2));
    sim.OvSimLogClear();
    EXPECT_EQ(Command(7, 0x28000006, 6), 0u);
    EXPECT_EQ(Operations(), (Ops{ptp::op::kDeleteImage, ptp::op::kDeleteImage, ptp::op::kDeleteImage}));
    sim.OvSimClearFaults();
    ASSERT_TRUE(sim.OvSimFailResponse(camera, ptp::op::kDeleteImage, kBusy, 0, nullptr, 1));
    queue.requests[0x28000007] = {Found::Cancelled, true};
    EXPECT_TRUE(ov::device::IsBusy(Command(7, 0x28000007, 0)));  // without p2 = 6 the busy answer stands
    sim.OvSimClearFaults();

    // Size unknown and the information unreadable.
    queue.infoReadable = false;
    queue.requests[0x28000008] = {Found::Cancelled, true};
    EXPECT_EQ(Command(7, 0x28000008), kDeleteInfoUnreadable);

    state.CloseModule();
    state.SetTransferQueue(nullptr);
}

TEST_F(CamletCameraCommand, CameraClockReadAndWritten) {
    ASSERT_NO_FATAL_FAILURE(OpenOn());
    DateTimeRecord r{1, 0, 0, 0, 0, 0, 0, 0};
    ASSERT_EQ(Run(ov::kOvDevCtrl_DateTime, &r), 0u);
    EXPECT_EQ(r.year, 2025);
    EXPECT_EQ(r.month, 3);
    EXPECT_EQ(r.day, 1);
    EXPECT_EQ(r.hour, 10);
    EXPECT_EQ(r.minute, 15);
    EXPECT_EQ(r.second, 0);

    DateTimeRecord set{1, 1, 2024, 3, 5, 9, 7, 1};
    sim.OvSimLogClear();
    ASSERT_EQ(Run(ov::kOvDevCtrl_DateTime, &set), 0u);
    char text[32] = {};
    sim.OvSimGetPropertyText(camera, ptp::dpc::kDateTime, text, sizeof text);
    EXPECT_STREQ(text, "20240305T090701");
    ASSERT_EQ(sim.Transactions().size(), 1u);
    EXPECT_EQ(sim.Transactions()[0].dataLength, 33u);

    set.year = 10000;
    EXPECT_EQ(Run(ov::kOvDevCtrl_DateTime, &set), kDateTimeBadValue);
    DateTimeRecord none{2, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(Run(ov::kOvDevCtrl_DateTime, &none), kDateTimeNoSession);

    // What the camera sends is taken only as far as it was received and only in its form.
    struct Bad {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    auto ptpString = [](const char* s, std::uint8_t count) {
        std::vector<std::uint8_t> b{count};
        for (const char* c = s; *c; ++c) b.insert(b.end(), {static_cast<std::uint8_t>(*c), 0});
        return b;
    };
    const Bad bad[] = {
        {"count past the data", ptpString("20240305T09", 16)},
        {"too short", ptpString("2024030", 8)},
        {"not digits", ptpString("2024x305T090701", 16)},
        {"nothing", {}},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.what);
        ASSERT_TRUE(sim.OvSimReplaceData(camera, ptp::op::kGetDevicePropValue, b.bytes.data(),
                                         static_cast<std::uint32_t>(b.bytes.size()), 1));
        DateTimeRecord g{1, 0, 0, 0, 0, 0, 0, 0};
        EXPECT_EQ(Run(ov::kOvDevCtrl_DateTime, &g), kDateTimeUnreadable);
    }
}

TEST_F(CamletCameraCommand, VendorDataBlocksCheckedAndMoved) {
    ASSERT_NO_FATAL_FAILURE(OpenOn());
    std::vector<std::uint8_t> block(kWBPresetLengthLimit + 1, 0x11);
    struct WB {
        std::uint32_t parameter, length;
        DeviceControlResult result;
    };
    for (const WB& c : {WB{0x01000100, 100, 0}, WB{0x07FF07FF, kWBPresetLengthLimit, 0},
                        WB{0x08000000, 100, kWBPresetTooLarge}, WB{0, kWBPresetLengthLimit + 1, kWBPresetTooLarge}}) {
        WBPresetDataRecord r{1, 0, c.parameter, c.length, block.data()};
        EXPECT_EQ(Run(kOvDevCtrl_WBPresetData, &r), c.result) << c.parameter << " " << c.length;
        EXPECT_EQ(r.handled, 1);
    }

    std::vector<std::uint8_t> style(kImagetoneBlockSize, 0);
    struct Tone {
        std::int32_t mode, p1, p2;
        std::uint32_t length;
        std::int32_t p3;
        bool data;
        DeviceControlResult result;
    };
    const Tone tones[] = {
        {0, 1, 0, 610, 0, true, 0},
        {0, 1, 0, 600, 0, true, kImagetoneReadLength},
        {0, 1, 2, 610, 0, true, kImagetoneBadRequest},
        {0, 1, 0, 610, 0, false, kImagetoneBadRequest},
        {1, 1, 0, 611, 0, true, kImagetoneBadRequest},
        {1, 201, 0, 610, 0, true, kImagetoneWriteLength},
        {1, 201, 0, 609, 0, true, 0},
        {1, 201, 0, 610, 1, true, 0},
    };
    for (const Tone& t : tones) {
        ImagetoneDataRecord r{1, t.mode, t.p1, t.p2, t.length, t.p3, t.data ? style.data() : nullptr};
        EXPECT_EQ(Run(kOvDevCtrl_ImagetoneData, &r), t.result) << t.mode << " " << t.length;
    }
    std::uint8_t info[39] = {};
    ImgToneInfoRecord ok{1, 1, 39, info};
    EXPECT_EQ(Run(kOvDevCtrl_ImgToneInfo, &ok), 0u);
    ImgToneInfoRecord shortBlock{1, 1, 38, info};
    EXPECT_EQ(Run(kOvDevCtrl_ImgToneInfo, &shortBlock), kImgToneInfoBadRequest);
    ImgToneInfoRecord none{2, 1, 39, info};
    EXPECT_EQ(Run(kOvDevCtrl_ImgToneInfo, &none), kImgToneInfoNoSession);
}

// The picture-style block (610 bytes) and its information (39 bytes) are read whole or refused: what a
// caller's buffer held past an answer cut short would pass for the camera's.
TEST_F(CamletCameraCommand, PictureStyleReadsAnsweredShortAreRefused) {
    ASSERT_NO_FATAL_FAILURE(OpenOn());
    std::vector<std::uint8_t> style(kImagetoneBlockSize, 0);
    struct Case {
        const char* what;
        std::uint16_t operation;  // the style block, or its information
        std::uint32_t cutTo;
        DeviceControlResult result;
    };
    const Case cases[] = {
        {"style block one byte short", ptp::op::kGetImagetoneData, kImagetoneBlockSize - 1, kImagetoneReadCut},
        {"style block empty", ptp::op::kGetImagetoneData, 0, kImagetoneReadCut},
        {"information one byte short", ptp::op::kGetImagetoneInfo, 38, kImgToneInfoCut},
        {"information empty", ptp::op::kGetImagetoneInfo, 0, kImgToneInfoCut},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto read = [&] {
            if (c.operation == ptp::op::kGetImagetoneInfo) {
                ImgToneInfoRecord r{1, 1, 39, style.data()};
                return Run(kOvDevCtrl_ImgToneInfo, &r);
            }
            ImagetoneDataRecord r{1, 0, 1, 0, kImagetoneBlockSize, 0, style.data()};
            return Run(kOvDevCtrl_ImagetoneData, &r);
        };
        ASSERT_TRUE(sim.OvSimTruncateData(camera, c.operation, c.cutTo, 1));
        EXPECT_EQ(read(), c.result);
        EXPECT_EQ(read(), 0u) << "whole again";
    }
}

namespace {

UINT g_dispatched[2];  // paint, close
LRESULT CALLBACK CountingProc(HWND hwnd, UINT message, WPARAM w, LPARAM l) {
    if (message == WM_PAINT) {
        ++g_dispatched[0];
        ValidateRect(hwnd, nullptr);
        return 0;
    }
    if (message == WM_CLOSE) {
        ++g_dispatched[1];
        return 0;
    }
    return DefWindowProcW(hwnd, message, w, l);
}

}  // namespace

// While a command waits, paint and close reach the host's window; every other message waits for the
// host's own loop, and a quit is not lost.
TEST(CamletCommandWaits, PumpDispatchesPaintAndCloseAndLeavesTheRest) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = &CountingProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"OvCamletPumpTest";
    RegisterClassW(&wc);
    HWND hwnd = CreateWindowW(wc.lpszClassName, L"", WS_OVERLAPPEDWINDOW, 0, 0, 50, 50, nullptr, nullptr,
                              wc.hInstance, nullptr);
    ASSERT_NE(hwnd, nullptr);
    MSG drain;
    while (PeekMessageW(&drain, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&drain);
    g_dispatched[0] = g_dispatched[1] = 0;

    InvalidateRect(hwnd, nullptr, FALSE);
    PostMessageW(hwnd, WM_USER + 5, 0, 0);
    PostMessageW(hwnd, WM_CLOSE, 0, 0);
    PostQuitMessage(7);
    PumpPaintAndClose();
    EXPECT_EQ(g_dispatched[1], 1u);

    MSG msg;
    EXPECT_TRUE(PeekMessageW(&msg, nullptr, WM_USER + 5, WM_USER + 5, PM_REMOVE));  // left queued
    bool quit = false;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            quit = true;
            EXPECT_EQ(msg.wParam, 7u);
            break;
        }
        DispatchMessageW(&msg);
    }
    EXPECT_TRUE(quit);
    DestroyWindow(hwnd);
    UnregisterClassW(wc.lpszClassName, wc.hInstance);
}
