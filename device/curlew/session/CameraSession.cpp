#include "device/curlew/session/CameraSession.h"
#include "contracts/PtpCodes.h"
#include "device/curlew/CurlewIdentity.h"
#include "device/curlew/OperationTable.h"
#include "device/curlew/ResultMapping.h"
#include "device/DeviceInfoParser.h"
#include "device/TransactRetry.h"
#include "os/SharedCounter.h"
#include <algorithm>
#include <cstring>
#include <string_view>
#include <windows.h>

namespace ov::camlet {

namespace {

void DefaultPause(std::uint32_t ms) { Sleep(ms); }

// While the session closes only the event poll gets through, with no data, so that it hands out the
// events already queued (the abort event among them).
DeviceControlResult ClosingAnswer(TransactionRequest& t, DeviceControlResult refusal) {
    if (t.code != ptp::op::kCheckEvent) return refusal;
    t.dataLength = 0;
    return 0;
}

}  // namespace

CameraSession::CameraSession(const SessionEnvironment& environment) : env_(environment) {
    if (!env_.pause) env_.pause = &DefaultPause;
}

bool CameraSession::Closing() {
    os::LockGuard guard(lock_);
    return closing_;
}

// ---- open and close -------------------------------------------------------------------------------------

DeviceControlResult CameraSession::Open(std::int32_t deviceIndex) {
    DriverOpenDeviceRecord record{};
    record.notify = env_.notify;
    DeviceControlResult r;
    {
        // So that a notification cannot arrive before the handle is stored.
        os::OptionalLockGuard events(env_.eventLock);
        r = env_.driver->OpenDriverDevice(deviceIndex, record);
        if (!Succeeded(r)) return r;
        sessionHandle_ = record.sessionHandle;
    }
    {
        os::LockGuard guard(lock_);
        closing_ = false;
    }
    os::SharedCounter counter(*env_.sharedCounter);
    const bool first = counter.Increment() == 1;
    // A camera of no known body still opens; one whose DeviceInfo cannot be read does not.
    r = CheckDeviceInfo() ? 0 : kDeviceInfoUnreadable;
    if (Succeeded(r) && first && modelFlags_ == 1) r = SetComputerControl(1);
    if (!Succeeded(r)) {
        CloseTransportDevice();
        counter.Decrement();
        sessionHandle_ = 0;
        return r;
    }
    return 0;
}

DeviceControlResult CameraSession::Close() {
    if (os::SharedCounter(*env_.sharedCounter).Decrement() == 0) {
        // The last session of all processes hands the camera back; the answers do not matter.
        std::uint8_t zero = 0;
        TransactionRequest saveMedia;
        saveMedia.code = ptp::op::kSetDevicePropValue;
        saveMedia.params[0] = ptp::dpc::kSaveMedia;
        saveMedia.dataLength = 1;
        saveMedia.data = &zero;
        Transact(saveMedia);
        if (modelFlags_ == 1) SetComputerControl(0);
    }
    DriverCloseDeviceRecord record{};
    record.sessionHandle = sessionHandle_;
    const DeviceControlResult r = env_.driver->CloseDriverDevice(record);
    os::LockGuard guard(lock_);
    closing_ = false;
    return r;
}

DeviceControlResult CameraSession::SetComputerControl(std::uint8_t on) {
    TransactionRequest t;
    t.code = ptp::op::kSetDevicePropValue;
    t.params[0] = ptp::dpc::kComputerControl;
    t.dataLength = 1;
    t.data = &on;
    return Transact(t);
}

void CameraSession::CloseTransportDevice() {
    DriverCloseDeviceRecord record{};
    record.sessionHandle = sessionHandle_;
    env_.driver->CloseDriverDevice(record);
}

bool CameraSession::CheckDeviceInfo() {
    std::vector<std::uint8_t> buffer(kDeviceInfoBufferSize, 0);
    TransactionRequest t;
    t.code = ptp::op::kGetDeviceInfo;
    t.dataLength = kDeviceInfoBufferSize;
    t.data = buffer.data();
    modelFlags_ = 0;
    if (!Succeeded(Transact(t))) return false;
    // Only the bytes the camera sent count.
    const auto info = device::ParseDeviceInfo({buffer.data(), std::min<std::size_t>(t.dataLength, buffer.size())});
    if (!info) return false;
    const std::string_view model(info->model.data(), strnlen(info->model.data(), info->model.size()));
    modelFlags_ = ModelFlagsOf(model);
    return true;
}

// ---- transactions ---------------------------------------------------------------------------------------

DeviceControlResult CameraSession::ExecuteTransaction(TransactionRequest& t) {
    {
        os::LockGuard guard(lock_);
        if (closing_) return ClosingAnswer(t, cameraGone_ ? kSessionCameraGone : kSessionClosing);
    }
    const auto spec = FindOperation(t.code);
    if (!spec) return kUnknownOperation;

    device::PtpCall call(sessionHandle_, *spec, t.params, t.dataLength, t.data);
    const PtpResponseBlock& response = call.response;
    const DriverCallBlock& block = call.block;
    const DeviceControlResult r = env_.driver->DriverTransact(call.block);

    {
        os::LockGuard guard(lock_);
        if (closing_) return ClosingAnswer(t, cameraGone_ ? kSessionCameraGone : kSessionClosedDuring);
        if (r == kTransportFailed && env_.transfers) {
            if (auto head = env_.transfers->HeadAwaitingHandOut()) {
                CutForHandOut(*head);
                return kCutWhileHandingOut;
            }
        }
    }
    // The transport's own failure, or its flag that the response is not to be read.
    if (r != 0 || block.status[0] != 0) return r;

    if ((t.code == ptp::op::kDeleteImage && response.code == ptp::rc::kAccessDenied) ||
        (t.code == ptp::op::kGetThumb && response.code == ptp::rc::kInvalidObjectHandle))
        return kNothingThere;
    const DeviceControlResult mapped = MapResponseCode(response.code);
    // Never more than the buffer held: callers parse exactly this many bytes.
    if (Succeeded(mapped)) t.dataLength = std::min(block.dataLength, t.dataLength);
    return mapped;
}

DeviceControlResult CameraSession::Transact(TransactionRequest& t) {
    return device::TransactWithRetry(env_.transactionLock, env_.pause, t,
                                     [this](TransactionRequest& request) { return ExecuteTransaction(request); });
}

// ---- abort ----------------------------------------------------------------------------------------------

void CameraSession::CutForHandOut(std::uint32_t handle) {
    closing_ = true;
    events_.ResetForObject(handle);
    events_.QueueBack({kEvent_SessionAborted, 0});
}

void CameraSession::Abort() {
    os::LockGuard guard(lock_);
    // Whatever else happened, the camera is gone: every command on the source answers so (also for a
    // host that installed no event procedure, so never polls for the abort event), and nothing is sent.
    cameraGone_ = true;
    if (closing_) return;
    if (env_.transfers) {
        if (auto head = env_.transfers->HeadAwaitingHandOut()) {
            CutForHandOut(*head);
            return;
        }
    }
    // A cut session sends nothing more: every transaction but the event poll is refused until it is
    // closed, and the poll hands out the abort event first.
    closing_ = true;
    events_.Clear();
    events_.QueueFront({kEvent_SessionAborted, 0});
}

// ---- pending handles and events -------------------------------------------------------------------------

void CameraSession::AddPendingHandle(std::uint32_t handle) {
    os::LockGuard guard(lock_);
    pending_.push_back(handle);
}

bool CameraSession::RemovePendingHandle(std::uint32_t handle) {
    os::LockGuard guard(lock_);
    auto it = std::find(pending_.begin(), pending_.end(), handle);
    if (it == pending_.end()) return false;
    pending_.erase(it);
    return true;
}

std::optional<SessionEvent> CameraSession::QueueEventFront(std::int32_t kind, std::int32_t value) {
    os::LockGuard guard(lock_);
    return events_.QueueFront({kind, value});
}

std::optional<SessionEvent> CameraSession::QueueEventBack(std::int32_t kind, std::int32_t value) {
    os::LockGuard guard(lock_);
    return events_.QueueBack({kind, value});
}

std::optional<SessionEvent> CameraSession::QueueEventByPriority(std::int32_t kind, std::int32_t value) {
    os::LockGuard guard(lock_);
    return events_.QueueByPriority({kind, value});
}

SessionEvent CameraSession::TakeSessionEvent(std::int32_t wantedKind) {
    os::LockGuard guard(lock_);
    return events_.Take(wantedKind);
}

void CameraSession::RemoveSessionEvent(std::int32_t kind, std::int32_t value) {
    os::LockGuard guard(lock_);
    events_.Remove({kind, value});
}

void CameraSession::ResetEventsForObject(std::uint32_t handle) {
    os::LockGuard guard(lock_);
    events_.ResetForObject(handle);
}

void CameraSession::ClearSessionEvents() {
    os::LockGuard guard(lock_);
    events_.Clear();
}

std::size_t CameraSession::EventCount() {
    os::LockGuard guard(lock_);
    return events_.Size();
}

std::vector<SessionEvent> CameraSession::EventsSnapshot() {
    os::LockGuard guard(lock_);
    return events_.Snapshot();
}

}  // namespace ov::camlet
