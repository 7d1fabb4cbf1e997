/*
 * Brings the camera session up and down, turns the camera's answers into result words and gives
 * locked access to the event list. Opening takes the transport device, counts the session among
 * those of all processes, then reads the model; closing writes its last properties while the
 * device is still open. The model flags found on opening decide whether the computer-control
 * property is written at either end. Each public event call holds the session lock for one list
 * operation.
 */
#include "device/curlew/session/CameraSession.h"
#include "contracts/PtpCodes.h"
#include "device/curlew/CurlewIdentity.h"
#include "device/curlew/ResultMapping.h"
#include "device/DeviceInfoParser.h"
#include <algorithm>
#include <cstring>
#include <string_view>

namespace ov::curlew {

CameraSession::CameraSession(const SessionEnvironment& environment) : CameraSessionCore(environment) {}

// ---- open and close -------------------------------------------------------------------------------------

DeviceControlResult CameraSession::Open(std::int32_t deviceIndex) {
    DeviceControlResult r = OpenTransportDevice(deviceIndex);
    if (!Succeeded(r)) return r;
    {
        os::LockGuard guard(lock_);
        closing_ = false;
    }
    // True only for the opening that takes the shared count to 1. From here on the device and the
    // count are both held, so a failure must leave through UndoOpen, not by a plain return as
    // above.
    const bool first = CounterIncrement() == 1;
    // A camera of no known body still opens; one whose DeviceInfo cannot be read does not.
    r = CheckDeviceInfo() ? 0 : kDeviceInfoUnreadable;
    // Needs the flags CheckDeviceInfo has just set, so it cannot move ahead of it.
    if (Succeeded(r) && first && modelFlags_ == 1) r = SetComputerControl(1);
    if (!Succeeded(r)) return UndoOpen(r);
    return 0;
}

DeviceControlResult CameraSession::Close() {
    // The count goes down before anything is sent, and the writes come before the transport closes
    // because they travel over it.
    if (CounterDecrement() == 0) {
        // The last session of all processes hands the camera back; the answers do not matter.
        SetByteProperty(ptp::dpc::kSaveMedia, 0);
        if (modelFlags_ == 1) SetComputerControl(0);
    }
    const DeviceControlResult r = CloseTransportDevice();
    os::LockGuard guard(lock_);
    closing_ = false;
    return r;
}

DeviceControlResult CameraSession::SetComputerControl(std::uint8_t on) {
    return SetByteProperty(ptp::dpc::kComputerControl, on);
}

bool CameraSession::CheckDeviceInfo() {
    // Cleared first, so a failed read leaves 0 and not the flags of an earlier check.
    modelFlags_ = 0;
    const auto info = ReadDeviceInfo();
    if (!info) return false;
    // The length is bounded by the array, so a model name that fills it without a terminating zero
    // is still read correctly.
    const std::string_view model(info->model.data(), strnlen(info->model.data(), info->model.size()));
    modelFlags_ = ModelFlagsOf(model);
    return true;
}

// ---- transactions ---------------------------------------------------------------------------------------

DeviceControlResult CurlewSessionRules::Answer(PtpTransaction& t, const device::PtpCall& call, DeviceControlResult r) {
    const PtpResponseBlock& response = call.response;
    const DriverCallBlock& block = call.block;
    // The transport's own failure, or its flag that the response is not to be read.
    if (r != 0 || block.status[0] != 0) return r;

    // Only these pairs of operation and response count as nothing there; the same response to
    // another operation goes through the table.
    if ((t.code == ptp::op::kDeleteImage && response.code == ptp::rc::kAccessDenied) ||
        (t.code == ptp::op::kGetThumb && response.code == ptp::rc::kInvalidObjectHandle))
        return kNothingThere;
    // On success dataLength turns from the buffer's size into the bytes received: with 4,096 held,
    // 300 delivered gives 300 and 5,000 reported gives 4,096. On failure it keeps the size.
    const DeviceControlResult mapped = device::MapResponseCode(kResponseTable, t.code, response.code);
    // Never more than the buffer held: callers parse exactly this many bytes.
    if (Succeeded(mapped)) t.dataLength = std::min(block.dataLength, t.dataLength);
    return mapped;
}

// ---- abort ----------------------------------------------------------------------------------------------

void CameraSession::CutEvents(std::uint32_t handle) {
    // The reset comes first because it would also remove the abort event. Neither abort hook takes
    // lock_, which guards the list, so the caller must hold it.
    events_.ResetForObject(handle);
    events_.QueueBack({kEvent_SessionAborted, 0});
}

void CameraSession::AbortEvents() {
    events_.Clear();
    events_.QueueFront({kEvent_SessionAborted, 0});
}

// ---- events -------------------------------------------------------------------------------------------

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
    // The copy is made under the lock, so the caller can walk it while other threads queue events.
    return events_.Snapshot();
}

}  // namespace ov::curlew
