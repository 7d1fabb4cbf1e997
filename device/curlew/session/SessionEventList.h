#pragma once
// The camera session's queue of device events {kind, value}: at most 256 are kept, whichever insertion
// adds them; priority insertion for the events that must overtake, and the cut to one object's events
// when a half-delivered object is lost. Pure bookkeeping; the session guards it with its lock.
#include "device/curlew/records/DevCtrlRecords.h"
#include <cstddef>
#include <cstdint>
#include <list>
#include <optional>
#include <vector>

namespace ov::curlew {

// The property whose change overtakes the other events after a finished recording.
inline constexpr std::int32_t kMovieProhibitPropertyIndex = 90;

struct SessionEvent {
    std::int32_t kind = 0;
    std::int32_t value = 0;
    friend bool operator==(const SessionEvent&, const SessionEvent&) = default;
};

class SessionEventList {
public:
    static constexpr std::size_t kCapacity = 256;

    // Each insertion answers the event a full list lost to make room for the new one, if any: the caller
    // owes it what else went with it (a queued object's transfer request).
    //
    // An event equal to a queued one is not queued again. A full list first loses its oldest
    // property-change event, or its oldest event when it holds none.
    std::optional<SessionEvent> QueueFront(SessionEvent e);
    std::optional<SessionEvent> QueueBack(SessionEvent e);
    // Behind the last queued event of the same or a higher priority (front when there is none); no
    // duplicate test. A full list loses the first lower-priority event, or, when the new one goes last,
    // an event by the rule of the other insertions.
    std::optional<SessionEvent> QueueByPriority(SessionEvent e);
    // The front event when wanted is 0 or its kind; else {0, 0} and nothing is taken.
    SessionEvent Take(std::int32_t wantedKind);
    // Removes the first event equal to e.
    void Remove(SessionEvent e);
    // Keeps the queued-object events of the handle and every direct-object event, in their order.
    void ResetForObject(std::uint32_t handle);
    void Clear() { events_.clear(); }

    std::size_t Size() const { return events_.size(); }
    std::vector<SessionEvent> Snapshot() const { return {events_.begin(), events_.end()}; }

private:
    std::optional<SessionEvent> MakeRoom();

    std::list<SessionEvent> events_;
};

}  // namespace ov::curlew
