#pragma once
// The session's event list with its insertion rules, and the deferred records it holds back until a
// recording or sequence ends (they share the list's limit, hence one class). A plain container: the
// camera session holds its lock around every call, so all list changes happen under that one lock.
#include "device/plover/records/DeviceEvent.h"
#include <cstddef>
#include <deque>
#include <optional>
#include <span>
#include <vector>

namespace ov::device {

// What releasing the deferred list needs from the session and the transfer queue.
class DeferredReleaseHooks {
public:
    virtual ~DeferredReleaseHooks() = default;
    // Sizes the deferred objects (fills the session's handle map).
    virtual void SizeDeferredObjects(std::span<const DeviceEventRecord> deferred) = 0;
    // Queues and schedules a transfer for the handle; false when no request could be scheduled.
    virtual bool QueueTransfer(std::uint32_t handle) = 0;
};

// The limit counts the event list and the held (deferred) records together, so that releasing them
// never takes the event list past it; a held record is never held twice. A release thus sizes and
// schedules at most kLimit distinct records.
class SessionEventList {
public:
    static constexpr std::size_t kLimit = 1024;

    // Priority of a record from the fixed table (lower is more urgent); none for a kind without a row.
    static std::optional<int> PriorityOf(const DeviceEventRecord& e);

    // Duplicate-free insertion at the front or the back.
    void QueueFront(const DeviceEventRecord& e);
    void QueueBack(const DeviceEventRecord& e);
    // Insertion by priority (no duplicate test); a kind-9 or kind-14 record releases the deferred list in
    // front of itself, asking the hooks to size the objects and schedule the class-5 transfers.
    void QueueByPriority(const DeviceEventRecord& e, DeferredReleaseHooks* hooks);

    // The split form of a releasing insertion, for callers that must not hold their lock while the hooks
    // run: WouldRelease says whether QueueByPriority would call the hooks; BeginRelease makes room for the
    // releasing record and gives the held records to size and schedule; CompleteRelease does the list
    // work once the hooks ran, leaving out the held records whose transfer could not be scheduled.
    bool WouldRelease(const DeviceEventRecord& e) const;
    std::vector<DeviceEventRecord> BeginRelease();
    void CompleteRelease(const DeviceEventRecord& e, std::span<const DeviceEventRecord> unscheduled);

    // Takes the front record when the wanted kind is 0 or equals its kind; otherwise an all-zero record.
    DeviceEventRecord Take(std::int32_t wantedKind);
    void Remove(const DeviceEventRecord& e);
    void Clear();
    // Keeps only the kind-1 and kind-8 records of the handle, in order; empties the deferred list.
    void ResetForObject(std::uint32_t handle);

    void SetDefer(bool on) { defer_ = on; }
    bool Defer() const { return defer_; }

    std::size_t Size() const { return events_.size(); }
    const std::deque<DeviceEventRecord>& Events() const { return events_; }
    const std::vector<DeviceEventRecord>& Deferred() const { return deferred_; }

private:
    // Drops records by the rule until `room` more fit under the limit.
    void MakeRoom(std::size_t room = 1);
    void Hold(const DeviceEventRecord& e);
    bool GoesToDeferred(const DeviceEventRecord& e) const;
    std::size_t InsertionPoint(int priority) const;
    bool Contains(const DeviceEventRecord& e) const;

    std::deque<DeviceEventRecord> events_;
    std::vector<DeviceEventRecord> deferred_;
    bool defer_ = false;
};

}  // namespace ov::device
