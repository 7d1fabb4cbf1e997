/*
 * Runs one camera command from its record: checks the session and sub-code, plans the operation
 * from the command table, sends it and turns the camera's answer into the caller's result word.
 * ExecuteCameraCommand fills in missing wait functions and hands over to PloverCommandRun, where
 * the lock and the deletion take paths of their own and the rest follow their table row. Depending
 * on the sub-code, a busy answer is renamed, returned, drained or polled. Polling holds the
 * calling thread, and a deletion also changes the session's events, its pending handles and the
 * transfer queue.
 */
#include "device/plover/commands/CameraCommands.h"
#include "contracts/PtpCodes.h"
#include "device/plover/session/CameraSession.h"
#include "device/plover/records/DeviceEvent.h"
#include "device/plover/session/ModuleState.h"
#include "device/plover/commands/CameraCommandTable.h"
#include "device/commands/CommandRun.h"
#include "device/session/ModuleCommands.h"
#include "device/plover/transfer/TransferCommands.h"
#include "device/plover/transfer/TransferQueue.h"
#include <algorithm>
#include <cstring>
#include <windows.h>

namespace ov::device {

namespace {

using ptp::op::kDeleteImage;
using ptp::op::kDeviceReady;
using ptp::op::kEndSpotWb;
using ptp::op::kSetCameraLock;
// The class the response table gives kStillWorking; Poll waits through it for sub-code 12 alone.
constexpr std::uint32_t kClassWorking = 0x15;
constexpr std::int32_t kEventObjectAdded = 1;
constexpr std::int32_t kEventObjectInMemory = 2;

void DefaultPause(std::uint32_t ms) { Sleep(ms); }

// Fills the empty functions, so that Poll can call pause and pump without testing them.
CommandWaits Resolved(CommandWaits t) {
    if (!t.pause) t.pause = &DefaultPause;
    if (!t.pump) t.pump = &PumpPaintCloseQuit;
    return t;
}

// The whole top byte must be 0x2F. Handle 0x2F123456 has the companion 0x0F123456, whose top byte
// no longer matches, so the walk in PrepareDelete ends after two handles at the latest.
bool HasCompanion(std::uint32_t handle) { return (handle >> 24) == 0x2F; }
// The companion keeps the low 27 bits and has bit 27 set, bits 28 to 31 clear.
std::uint32_t Companion(std::uint32_t handle) { return (handle & 0x07FFFFFF) | 0x08000000; }

// Holds the context by reference and dereferences its session at once: the session must not be
// null, and the context must outlive the run.
class PloverCommandRun {
public:
    PloverCommandRun(const CameraCommandContext& context, const CameraCommandRecord& record)
        : c_(context), session_(*context.session), sub_(record.subCode), p1_(record.param1), p2_(record.param2) {}

    DeviceControlResult Run();

private:
    DeviceControlResult Poll(std::uint16_t code, std::uint32_t limit);
    DeviceControlResult LockCamera();
    // The deletion's walk through the queue; sets deleteHandle_ when the command's own request remains.
    DeviceControlResult PrepareDelete(bool* sendRequest);
    DeviceControlResult DrainAfterBusyDelete();
    bool ReadInfoInto(TransferRequest& r);

    const CameraCommandContext& c_;
    CameraSession& session_;
    std::int32_t sub_, p1_, p2_;
    std::uint32_t deleteHandle_ = 0;
};

DeviceControlResult PloverCommandRun::Poll(std::uint16_t code, std::uint32_t limit) {
    // The cap can shorten a row's limit but not lengthen it: with a cap of 1000, 340000 becomes
    // 1000 and 20 stays 20. A cap of 0 means none.
    if (c_.timing.pollCap != 0) limit = std::min(limit, c_.timing.pollCap);
    return PollUntilDone(
        limit, CommandWaits::kPollIntervalMs, [&] { return SendOperation(session_, code); },
        [&](DeviceControlResult r) {
            const std::uint32_t cls = ResultClass(r);
            return cls == kOvDcClass_Busy || (sub_ == 12 && cls == kClassWorking);
        },
        [&] {
            c_.timing.pump();
            c_.timing.pause(CommandWaits::kPollIntervalMs);
        },
        (sub_ == 8 && p1_ == 0) ? kLiveViewStartTimedOut : kPollLimitReached);
}

DeviceControlResult PloverCommandRun::LockCamera() {
    const std::uint32_t on = p1_ == 1 ? 1 : 0;
    const DeviceControlResult r = SendOperation(session_, kSetCameraLock, on);
    if (!Succeeded(r)) return r;
    // Stored after the camera has accepted the lock, so a refused request leaves the session value
    // as it was.
    session_.SetSessionValue(static_cast<std::uint8_t>(on));
    return 0;
}

bool PloverCommandRun::ReadInfoInto(TransferRequest& r) {
    ObjectInfoRecord info{};
    info.session = kOvDevCtrlSessionHandle;
    info.handle = r.handle;
    // On failure the request keeps its old size and name; PrepareDelete and DrainAfterBusyDelete
    // both depend on that.
    if (!Succeeded(ReadObjectInfo(c_.objects, info))) return false;
    r.objectSize = info.objectSize;
    std::memcpy(r.fileName, info.fileName, sizeof r.fileName);
    return true;
}

DeviceControlResult PloverCommandRun::PrepareDelete(bool* sendRequest) {
    *sendRequest = false;
    const auto handle = static_cast<std::uint32_t>(p1_);
    session_.RemoveSessionEvent(kEventObjectInMemory, p1_, 0);
    session_.RemoveSessionEvent(kEventObjectAdded, p1_, 0);

    TransferRequest r = InitTransferRequest(handle);
    for (bool first = true;; first = false) {
        // Without a queue the comma expression resets the request and yields false for the first
        // handle, true for the companion.
        const bool cutShort = c_.queue ? c_.queue->Cancel(r, first) : (r = InitTransferRequest(r.handle), !first);
        if (!cutShort) {
            if (!HasCompanion(r.handle)) return 0;
            r = InitTransferRequest(Companion(r.handle));
            continue;
        }
        // Cut short but not queued: the handle is left with the session as pending, and the
        // command ends with success and no delete request.
        if (!r.queued) {
            session_.AddPendingHandle(r.handle);
            return 0;
        }
        session_.RemoveSessionEvent(kEventObjectAdded, static_cast<std::int32_t>(r.handle), 0);
        if (r.objectSize == 0 && !ReadInfoInto(r)) return kDeleteInfoUnreadable;
        // The last handle's deletion is left to Run, which also deals with a busy answer to it.
        // For a queued pair, 0x2F123456 is deleted below and 0x0F123456 by Run.
        if (!HasCompanion(r.handle)) {
            deleteHandle_ = r.handle;
            *sendRequest = true;
            return 0;
        }
        // Any other failure is passed over, so the companion still gets its turn.
        if (ResultClass(SendOperation(session_, kDeleteImage, r.handle)) == kOvDcClass_Busy)
            ReadObjectInChunks(session_, r);
        r = InitTransferRequest(Companion(r.handle));
    }
}

DeviceControlResult PloverCommandRun::DrainAfterBusyDelete() {
    TransferRequest r = InitTransferRequest(deleteHandle_);
    r.queued = true;
    ReadInfoInto(r);  // a failure leaves the size 0: nothing to drain
    return ReadObjectInChunks(session_, r);
}

DeviceControlResult PloverCommandRun::Run() {
    if (sub_ == 5) return LockCamera();
    const CameraCommandPlan plan = PlanCameraCommand(PloverCameraCommands(), sub_, p1_, p2_);

    PtpTransaction t;
    if (sub_ == 7) {
        bool send = false;
        const DeviceControlResult prepared = PrepareDelete(&send);
        // Nothing left to send: the result is 0 when the walk settled the deletion, or
        // kDeleteInfoUnreadable.
        if (!send) return prepared;
        t.code = kDeleteImage;
        t.params[0] = deleteHandle_;
    } else {
        t.code = plan.operation;
        t.params[0] = plan.params[0];
        t.params[1] = plan.params[1];
    }
    if (plan.askReady) SendOperation(session_, kDeviceReady);

    DeviceControlResult r = session_.Transact(t);
    const std::uint32_t cls = ResultClass(r);
    bool poll = false;
    // Must stand before the busy switch, whose default would return the raw busy word for these
    // two sub-codes.
    if ((sub_ == 2 || sub_ == 34) && (cls == kOvDcClass_NotPossibleNow || cls == kOvDcClass_Busy))
        return kPreCaptureRefused;
    if (cls == kOvDcClass_Busy) {
        switch (sub_) {
        case 0:
        case 1:
        case 20:
        case 21:
            return kCaptureBusy;
        case 3:
            return (p1_ == 0 && p2_ == 1) ? kCaptureBusy : r;
        case 7:
            return DrainAfterBusyDelete();
        case 13:
            // The one busy first answer that leads to polling, and the poll repeats kEndSpotWb
            // instead of asking kDeviceReady.
            if (p1_ != 1) return r;
            poll = true;
            break;
        default:
            return r;
        }
    } else if (cls != kOvDcClass_Success) {
        // For a movie start these three classes do not count as failures: the run goes on to
        // SetDefer below, and the caller still receives the class.
        const bool recordingAnswer = cls == kOvDcClass_MovieStartAnswer0 || cls == kOvDcClass_MovieStartAnswer1 ||
                                     cls == kOvDcClass_MovieStartAnswer2;
        if (!(sub_ == 11 && p1_ == 0 && recordingAnswer)) return r;
    } else {
        poll = plan.poll;
    }

    if (poll) {
        r = Poll(sub_ == 13 ? kEndSpotWb : kDeviceReady, plan.pollLimit);
        if (sub_ == 2 && ResultClass(r) == kOvDcClass_ResponseA002) r = kPreCaptureEnded07;
    }
    if (sub_ == 11 && p1_ == 0) session_.SetDefer(true);
    return r;
}

}  // namespace

void PumpPaintCloseQuit() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        // Other messages are dropped, not delayed. Paint must be dispatched: PeekMessageW keeps
        // returning WM_PAINT until the window's update region is validated, so skipping it would
        // keep this loop turning.
        if (msg.message == WM_PAINT || msg.message == WM_CLOSE || msg.message == WM_QUIT) DispatchMessageW(&msg);
    }
}

DeviceControlResult ExecuteCameraCommand(const CameraCommandContext& context, const CameraCommandRecord& record) {
    if (const DeviceControlResult refused =
            CheckCameraCommand(PloverCameraCommands(), context.session != nullptr, record.session, record.subCode,
                               kCommandNoSession, kCommandUnknownSubCode))
        return refused;
    // A copy, so the caller's context keeps its empty functions; it lives until Run has returned,
    // as the run refers to it.
    CameraCommandContext resolved = context;
    resolved.timing = Resolved(context.timing);
    return PloverCommandRun(resolved, record).Run();
}

DeviceControlResult CameraCommand(ModuleState& layer, void* record) {
    return OnRecordSession<const CameraCommandRecord>(
        layer, record, kCommandNoSession, [&](CameraSession* session, const CameraCommandRecord& r) {
            CameraCommandContext context;
            context.session = session;
            context.queue = QueueOf(layer);
            context.objects = ReadContext(layer, kOvDevCtrlSessionHandle);
            context.timing = layer.Waits();
            return ExecuteCameraCommand(context, r);
        });
}

}  // namespace ov::device
