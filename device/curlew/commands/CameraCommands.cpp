#include "device/curlew/commands/CameraCommands.h"
#include "device/curlew/CameraCommandResults.h"
#include "device/curlew/session/ModuleState.h"
#include "device/curlew/transfer/ObjectDisposal.h"
#include "device/commands/CommandRun.h"
#include "device/session/ModuleCommands.h"
#include "contracts/PtpCodes.h"

namespace ov::curlew {

namespace {

using namespace ptp::op;
using device::SendOperation;

// Answer classes the result rules look at.
constexpr std::uint32_t kClass_OutOfFocus = 7;
constexpr std::uint32_t kClass_A009 = 10;
constexpr std::uint32_t kClass_Refused = 11;
constexpr std::uint32_t kClass_StillWorking = 0x16;
// The camera's busy answer to the readiness question, exactly.
constexpr DeviceControlResult kDeviceBusyAnswer = ClassWord(kOvDcClass_Busy) | ptp::rc::kDeviceBusy;

// Handle classes of a RAW + JPEG release: the JPEG (top byte 0x2F) and its RAW companion.
constexpr std::uint32_t kPairedJpegTopByte = 0x2F;
constexpr std::uint32_t CompanionOf(std::uint32_t handle) { return (handle & 0x07FFFFFF) | 0x08000000; }

class CurlewCommandRun {
public:
    CurlewCommandRun(const CameraCommandContext& context, const CameraCommandRecord& record)
        : session_(*context.session), objects_(*context.objects), waits_(context.waits), record_(record) {}

    DeviceControlResult Run() {
        if (IsSub(kSubCameraLock)) return CameraLock();
        if (IsSub(kSubDeleteObject)) return Delete(static_cast<std::uint32_t>(record_.p1), false);
        const device::CameraCommandPlan plan =
            device::PlanCameraCommand(CurlewCameraCommands(), record_.subCode, record_.p1, record_.p2);
        if (plan.waitUntilReady && !WaitUntilReady()) return kStayedBusyBeforeCommand;
        if (plan.askReady) SendOperation(session_, kDeviceReady);
        const DeviceControlResult r = SendOperation(session_, plan.operation, plan.params[0], plan.params[1]);
        return Finish(r, plan.poll ? PollLimit(plan.pollLimit) : 0);
    }

private:
    bool IsSub(std::int32_t sub) const { return record_.subCode == sub; }

    // Sub-code 12 ending a live-view recording on a model-flags-1 camera waits for the frames it names.
    std::uint32_t PollLimit(std::uint32_t rowLimit) const {
        const auto p1 = static_cast<std::uint32_t>(record_.p1), p2 = static_cast<std::uint32_t>(record_.p2);
        if (IsSub(kSubTerminateCapture) && p1 == kTerminateLiveViewFrames && session_.ModelFlags() == 1)
            return p2 + kTerminateLiveViewExtraPolls;
        return rowLimit;
    }

    // One 0x90C8; while it answers the camera's busy code, up to 18 more, 40 ms apart.
    bool WaitUntilReady() {
        DeviceControlResult r = SendOperation(session_, kDeviceReady);
        if (r != kDeviceBusyAnswer) return true;
        for (int attempt = 0; attempt < kReadyWaitAttempts; ++attempt) {
            waits_.Pause(kReadyWaitPauseMs);
            r = SendOperation(session_, kDeviceReady);
            if (r == 0) return true;
        }
        return false;
    }

    // The result rules for the operation's answer, then the completion poll where there is one.
    DeviceControlResult Finish(DeviceControlResult r, std::uint32_t pollLimit) {
        bool poll = pollLimit != 0;
        if (!Succeeded(r)) {
            const std::uint32_t cls = ResultClass(r);
            if (IsSub(kSubPreCapture) && (cls == kClass_A009 || cls == kClass_Refused || cls == kOvDcClass_Busy))
                return kPreCaptureRefused;
            const bool capture = IsSub(kSubCapture) || IsSub(kSubCaptureToCard) ||
                                 (IsSub(kSubAfDrive) && record_.p1 == 1 && record_.p2 == 1);
            if (IsBusy(r) && capture) return kCaptureRefusedBusy;
            if (!(IsBusy(r) && IsSub(kSubDeleteObject) && record_.p2 == 6)) return r;
            poll = true;
            pollLimit = kCapturePollLimit;
        }
        if (!poll) return r;
        r = PollUntilDone(pollLimit);
        if (IsSub(kSubPreCapture) && ResultClass(r) == kClass_OutOfFocus) return kPreCaptureOutOfFocus;
        return r;
    }

    // Asks the camera until it stops answering busy (a link that stays busy: a few seconds); the host's
    // paint and close messages flow meanwhile.
    DeviceControlResult PollUntilDone(std::uint32_t limit) {
        return device::PollUntilDone(
            limit, CommandWaits::kPollIntervalMs,
            [&] {
                return IsSub(kSubDeleteObject) ? SendOperation(session_, kDeleteImage, 0)
                                            : SendOperation(session_, kDeviceReady);
            },
            [&](DeviceControlResult r) {
                return IsBusy(r) || (IsSub(kSubTerminateCapture) && ResultClass(r) == kClass_StillWorking);
            },
            [&] { waits_.Between(CommandWaits::kPollIntervalMs); },
            IsSub(kSubLiveView) && record_.p1 == 0 ? device::kBusyTransport : kPollLimitReached);
    }

    // The camera is taken under control by the first lock and given back by the last unlock. An unlock
    // with nothing locked changes nothing: a count below 0 would keep the next lock from being sent.
    DeviceControlResult CameraLock() {
        const std::int32_t count = session_.CameraLockCount();
        if (record_.p1 == 1) {
            if (count == 0) {
                const DeviceControlResult r = SetCameraLock(session_, 1);
                if (!Succeeded(r)) return r;
            }
            session_.SetCameraLockCount(count + 1);
            return 0;
        }
        if (count <= 0) return 0;
        if (count == 1) {
            const DeviceControlResult r = SetCameraLock(session_, 0);
            if (!Succeeded(r)) return r;
        }
        session_.SetCameraLockCount(count - 1);
        return 0;
    }

    // Removes the object from the camera's memory: its queued transfer cancelled (an object not yet
    // announced is disposed of when the camera announces it), then read through or deleted. A paired
    // JPEG takes its RAW companion with it.
    DeviceControlResult Delete(std::uint32_t handle, bool companion) {
        const bool paired = !companion && (handle >> 24) == kPairedJpegTopByte;
        session_.RemoveSessionEvent(kEvent_ObjectQueued, static_cast<std::int32_t>(handle));
        ObjectTransferHooks::CancelledTransfer c = objects_.CancelTransfer(handle);
        using Found = ObjectTransferHooks::CancelledTransfer::Found;
        if (companion && c.found == Found::NoRequest) c = {Found::Cancelled};
        if (c.found != Found::Cancelled) return paired ? Delete(CompanionOf(handle), true) : 0;
        if (!c.scheduled) {
            session_.AddPendingHandle(handle);
            return 0;
        }
        session_.RemoveSessionEvent(kEvent_ObjectQueued, static_cast<std::int32_t>(handle));
        ObjectToDispose o{handle, c.size, c.bytesRead, c.fileNameLength};
        if (o.size == 0 && !DescribeObject(objects_, o)) return kDeleteInfoUnreadable;
        if (ReadsThrough(o)) {
            const DeviceControlResult r = objects_.ReadObjectThrough(handle, o.bytesRead, o.size);
            if (!Succeeded(r)) return r;
            return paired ? Delete(CompanionOf(handle), true) : 0;
        }
        const DeviceControlResult r = DeleteFromCamera(session_, handle);
        if (paired) return Delete(CompanionOf(handle), true);
        return Finish(r, 0);
    }

    CameraSession& session_;
    ObjectTransferHooks& objects_;
    const CommandWaits& waits_;
    const CameraCommandRecord& record_;
};

}  // namespace

DeviceControlResult SetCameraLock(CameraSession& session, std::uint32_t on) {
    return SendOperation(session, kSetCameraLock, on);
}

DeviceControlResult ExecuteCameraCommand(const CameraCommandContext& context, const CameraCommandRecord& record) {
    if (const DeviceControlResult refused =
            device::CheckCameraCommand(CurlewCameraCommands(), context.session != nullptr, record.session,
                                       record.subCode, kCommandNoSession, kCommandUnknownSubCode))
        return refused;
    static ObjectTransferHooks none;
    CameraCommandContext resolved = context;
    if (!resolved.objects) resolved.objects = &none;
    return CurlewCommandRun(resolved, record).Run();
}

DeviceControlResult CameraCommand(ModuleState& state, void* record) {
    return device::OnRecordSession<const CameraCommandRecord>(
        state, record, kCommandNoSession, [&](CameraSession* session, const CameraCommandRecord& r) {
            CameraCommandContext context;
            context.session = session;
            context.objects = state.TransferQueue();
            context.waits = state.Waits();
            return ExecuteCameraCommand(context, r);
        });
}

}  // namespace ov::curlew
