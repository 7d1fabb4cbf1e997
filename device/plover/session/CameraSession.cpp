/*
 * Opens and closes one camera over PTP and keeps the session's event lists and a map of object
 * sizes. Opening and closing also move a counter shared by all processes, so the control commands
 * go out only at its first open and last close. Events enter and leave under the session lock.
 * When an event releases the deferred ones, the work is split: the records are taken under the
 * lock, the camera and the transfer queue are asked without it, and the results are stored under
 * it again.
 */
#include "base/ByteReader.h"
#include "contracts/PtpCodes.h"
#include "device/plover/CameraIdentity.h"
#include "device/plover/session/CameraSession.h"
#include "device/DeviceInfoParser.h"
#include "device/plover/ResultMapping.h"
#include <algorithm>

namespace ov::device {

namespace {

constexpr std::uint32_t kSizeUnknown = 0xFFFFFFFF;
// In a PTP ObjectInfo dataset the size follows a 4-byte storage ID, a 2-byte format and a 2-byte
// protection status: 4 + 2 + 2 = 8.
constexpr std::uint32_t kObjectCompressedSizeOffset = 8;

// The class is the top five bits, so 0x58000000 gives 11 and 0x60000000 gives 12 and both pass,
// while 0x28000000 gives 5 and does not.
bool IsDirectHandle(std::uint32_t handle) {
    std::uint32_t c = HandleClass(handle);
    return c == 11 || c == 12;
}

}  // namespace

CameraSession::CameraSession(const SessionEnvironment& environment) : CameraSessionCore(environment) {}

// ---- open and close -------------------------------------------------------------------------------------

DeviceControlResult CameraSession::Open(std::int32_t deviceIndex, bool noTransfer) {
    DeviceControlResult r = OpenTransportDevice(deviceIndex);
    if (!Succeeded(r)) return r;
    {
        os::LockGuard guard(lock_);
        closing_ = false;
        events_.SetDefer(false);
    }
    // From here on the shared counter includes this session, so later failures must leave through
    // UndoOpen instead of a plain return.
    const bool first = CounterIncrement() == 1;

    if (!CheckDeviceInfo()) return UndoOpen(kIdentityCheckFailed);
    if (first && !noTransfer) {
        PtpTransaction control;
        control.code = ptp::op::kSetControlMode;
        control.params[0] = 1;
        r = Transact(control);
        if (!Succeeded(r)) return UndoOpen(r);
    }
    return 0;
}

// Passes only when the device info can be read, reports support for the session check, and its
// model text satisfies both text tests; modelFlags_ becomes 1 only then.
bool CameraSession::CheckDeviceInfo() {
    const auto info = ReadDeviceInfo();
    if (!info) {
        modelFlags_ = 0;
        return false;
    }
    if (!info->supportsSessionCheck) return false;
    if (!MatchesIdentityText(info->model.data(), info->model.size()) ||
        !IsIdentityText(info->model.data(), info->model.size()))
        return false;
    modelFlags_ = 1;
    return true;
}

DeviceControlResult CameraSession::Close(bool keep) {
    // The decrement stands left of the && so that the count drops even when keep is set.
    if (CounterDecrement() == 0 && !keep) {
        // The last session of all processes hands the camera back; the answers do not matter.
        PtpTransaction endControl;
        endControl.code = ptp::op::kChangeMonitorOff;
        endControl.params[0] = 0;
        Transact(endControl);

        SetByteProperty(ptp::dpc::kSaveMedia, 0);  // back to the card

        PtpTransaction remote;
        remote.code = ptp::op::kSetControlMode;
        remote.params[0] = 0;
        Transact(remote);
    }
    // Must come after the commands above, which still need the open transport.
    const DeviceControlResult r = CloseTransportDevice();
    os::LockGuard guard(lock_);
    closing_ = false;
    events_.SetDefer(false);
    return r;
}

// ---- transactions ---------------------------------------------------------------------------------------

void PloverSessionRules::BeforeSend(const PtpTransaction& t, PtpResponseBlock& response) {
    if (t.code == ptp::op::kStartMovieRecInCard) response.paramCount = 1;
    if (t.code == ptp::op::kGetPartialObjectHighSpeed) response.paramCount = 3;
}

DeviceControlResult PloverSessionRules::Answer(PtpTransaction& t, const PtpCall& call, DeviceControlResult r) {
    const PtpResponseBlock& response = call.response;
    const DriverCallBlock& block = call.block;
    // The response code is looked at only when both status words are zero; otherwise r passes
    // through unchanged. Within this branch a driver error in r wins over whatever the camera
    // answered.
    if (block.status[0] == 0 && block.status[1] == 0) {
        if (r != 0) return r;
        // Tested before the general table, so that a refused deletion gets its own result.
        if (t.code == ptp::op::kDeleteImage && response.code == ptp::rc::kAccessDenied) return kDeleteRefused;
        const std::size_t params = std::min<std::size_t>(response.paramCount, kOvPtpBlockParamCount);
        r = MapResponseCode(kResponseTable, t.code, response.code,
                            std::span<const std::uint32_t>(response.params, params));
    }
    if (Succeeded(r)) {
        // Never more than the buffer held: callers parse exactly this many bytes.
        t.dataLength = std::min(block.dataLength, t.dataLength);
        if (t.code == ptp::op::kGetPartialObjectHighSpeed)
            for (int i = 0; i < 3; ++i) t.responseParams[i] = response.params[i];
    }
    return r;
}

// ---- property cache, pending handles, handle map ----------------------------------------------------------

void CameraSession::CachePropertyDesc(const PropertyDescription& description) { propertyCache_.Store(description); }

std::int32_t CameraSession::TakePropertyChangedFlag(std::uint16_t index) {
    return propertyCache_.TakeChangedFlag(index);
}

// Each entry can be taken once: it is copied out and erased under one lock, and a second call for
// the same handle answers false. A null out answers false and leaves the entry in place.
bool CameraSession::TakeHandleEntry(std::uint32_t handle, HandleEntry* out) {
    if (!out) return false;
    os::LockGuard guard(lock_);
    auto it = handles_.find(handle);
    if (it == handles_.end()) return false;
    *out = it->second;
    handles_.erase(it);
    return true;
}

std::size_t CameraSession::HandleMapSize() {
    os::LockGuard guard(lock_);
    return handles_.size();
}

void CameraSession::TotalDeferredObjectSizes() { SizeDeferredObjects(DeferredSnapshot()); }

void CameraSession::SizeDeferredObjects(std::span<const DeviceEventRecord> deferred) {
    // The camera is asked without the session lock held; the map is filled under it afterwards.
    std::vector<std::uint32_t> counted;
    std::int64_t sum = 0;
    std::vector<std::uint8_t> buffer(kObjectInfoBufferSize);
    for (const auto& record : deferred) {
        const auto handle = static_cast<std::uint32_t>(record.param1);
        if (!IsDirectHandle(handle)) continue;
        // The buffer is reused for each object, so clearing it keeps bytes of the previous one
        // from showing through.
        std::fill(buffer.begin(), buffer.end(), 0);
        PtpTransaction info;
        info.code = ptp::op::kGetObjectInfo;
        info.params[0] = handle;
        info.dataLength = kObjectInfoBufferSize;
        info.data = buffer.data();
        // An object that cannot be read is skipped and enters neither the sum nor the count.
        if (!Succeeded(Transact(info))) continue;
        codec::ByteReader reader(buffer.data(), info.dataLength);
        std::uint32_t size32 = 0;
        if (!reader.Skip(kObjectCompressedSizeOffset) || !reader.U32(size32)) continue;
        std::uint64_t size = size32;
        // The 32-bit field cannot hold this size, so the camera is asked for a 64-bit one; an
        // answer shorter than eight bytes skips the object.
        if (size32 == kSizeUnknown) {
            std::uint8_t wide[8] = {};
            PtpTransaction size64;
            size64.code = ptp::op::kGetObjectSize;
            size64.params[0] = handle;
            size64.dataLength = sizeof wide;
            size64.data = wide;
            if (!Succeeded(Transact(size64))) continue;
            codec::ByteReader wideReader(wide, size64.dataLength);
            if (!wideReader.U64(size)) continue;
        }
        sum += static_cast<std::int64_t>(size);
        counted.push_back(handle);
    }

    os::LockGuard guard(lock_);
    for (std::size_t i = 0; i < counted.size(); ++i)
        handles_.emplace(counted[i], HandleEntry{static_cast<std::int32_t>(i), 0, 0});
    // With nothing counted, the totals already in the map stay as they are.
    if (counted.empty()) return;
    // Every entry carries the totals of the whole group: from an empty map, objects of 3,000 and
    // 5,000 bytes get positions 0 and 1, and both get count 2 and totalSize 8,000.
    for (auto& [handle, entry] : handles_) {
        entry.count = static_cast<std::int32_t>(counted.size());
        entry.totalSize = sum;
    }
}

// Without a transfer queue this answers true, so the release does not list the record as
// unscheduled.
bool CameraSession::QueueTransfer(std::uint32_t handle) {
    return env_.transfers ? env_.transfers->EnqueueAndSchedule(handle) : true;
}

// ---- event lists --------------------------------------------------------------------------------------------

void CameraSession::QueueEventFront(std::int32_t kind, std::int32_t p1, std::int32_t p2) {
    os::LockGuard guard(lock_);
    events_.QueueFront({kind, p1, p2});
}

void CameraSession::QueueEventBack(std::int32_t kind, std::int32_t p1, std::int32_t p2) {
    os::LockGuard guard(lock_);
    events_.QueueBack({kind, p1, p2});
}

void CameraSession::QueueEventByPriority(std::int32_t kind, std::int32_t p1, std::int32_t p2) {
    const DeviceEventRecord e{kind, p1, p2};
    std::vector<DeviceEventRecord> deferred;
    {
        os::LockGuard guard(lock_);
        // The test and BeginRelease share one hold of the lock, so no other thread can change the
        // lists between them.
        if (!events_.WouldRelease(e)) {
            events_.QueueByPriority(e, nullptr);
            return;
        }
        deferred = events_.BeginRelease();
    }
    // Releasing the deferred list asks the camera and the transfer queue: not under the session lock.
    SizeDeferredObjects(deferred);
    std::vector<DeviceEventRecord> unscheduled;
    // Only handles of class 5 are offered to the transfer queue; those it refuses are collected
    // for CompleteRelease.
    for (const auto& r : deferred)
        if (HandleClass(static_cast<std::uint32_t>(r.param1)) == 5 &&
            !QueueTransfer(static_cast<std::uint32_t>(r.param1)))
            unscheduled.push_back(r);
    // Other threads may have changed the lists while the lock was free. The triggering event is
    // handed over only now, when the sizes are already in the handle map.
    os::LockGuard guard(lock_);
    events_.CompleteRelease(e, unscheduled);
}

DeviceEventRecord CameraSession::TakeSessionEvent(std::int32_t wantedKind, std::int32_t* queuedBefore) {
    os::LockGuard guard(lock_);
    // Read before Take, so the number includes the event about to be removed.
    if (queuedBefore) *queuedBefore = static_cast<std::int32_t>(events_.Size());
    return events_.Take(wantedKind);
}

void CameraSession::RemoveSessionEvent(std::int32_t kind, std::int32_t p1, std::int32_t p2) {
    os::LockGuard guard(lock_);
    events_.Remove({kind, p1, p2});
}

void CameraSession::ClearSessionEvents() {
    os::LockGuard guard(lock_);
    events_.Clear();
    handles_.clear();
}

void CameraSession::ResetEventsForObject(std::uint32_t handle) {
    os::LockGuard guard(lock_);
    events_.ResetForObject(handle);
    // The whole map goes, not just this handle, because each entry's count and total describe the
    // group.
    handles_.clear();
}

void CameraSession::SetDefer(bool on) {
    os::LockGuard guard(lock_);
    events_.SetDefer(on);
}

bool CameraSession::Defer() {
    os::LockGuard guard(lock_);
    return events_.Defer();
}

std::vector<DeviceEventRecord> CameraSession::EventsSnapshot() {
    os::LockGuard guard(lock_);
    // Returns a copy, which the caller can walk without holding the lock.
    return {events_.Events().begin(), events_.Events().end()};
}

std::vector<DeviceEventRecord> CameraSession::DeferredSnapshot() {
    os::LockGuard guard(lock_);
    return events_.Deferred();
}

// Takes no lock itself, unlike ResetEventsForObject, so the caller must already hold it. The abort
// record goes to the back, behind the events that survive the reset.
void CameraSession::CutEvents(std::uint32_t handle) {
    events_.ResetForObject(handle);
    handles_.clear();
    events_.QueueBack({event::kSessionAborted, 0, 0});
}

void CameraSession::AbortEvents() {
    events_.Clear();
    handles_.clear();
    events_.QueueFront({event::kSessionAborted, 0, 0});
}

}  // namespace ov::device
