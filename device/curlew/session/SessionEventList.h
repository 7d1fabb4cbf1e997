#pragma once
// The camera session's queue of device events {kind, value}: at most 256 events besides objects, whichever
// insertion adds them, and objects (a picture in the camera's memory or on its card, a movie) apart, which
// never make room for another event; priority insertion for the events that must overtake, and the cut to
// one object's events when a half-delivered object is lost. Pure bookkeeping; the session guards it with
// its lock.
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

// An object the camera announced (queued for read-ahead, or read directly): the host hears of it only
// through its event, so such an event is kept while any other can go instead.
bool IsObjectEvent(const SessionEvent& e);

class SessionEventList {
public:
    // Events other than objects.
    static constexpr std::size_t kCapacity = 256;
    // Objects wait beyond the other events' bound for the host to take the ones before them: far more
    // than a camera's memory or a long burst to its card holds, it only bounds what a camera that never
    // stops announcing could make the module keep.
    static constexpr std::size_t kObjectCapacity = 16384;

    // Each insertion answers the event lost for the new one, if any: the caller owes it what else went
    // with it (a queued object's transfer request).
    //
    // An event equal to a queued one is not queued again. An event other than an object that finds
    // kCapacity of them queued first loses the oldest property-change event, or the oldest of the others
    // when none is queued; never an object. An object that finds kObjectCapacity of them queued is not
    // queued, and is what was lost.
    std::optional<SessionEvent> QueueFront(SessionEvent e);
    std::optional<SessionEvent> QueueBack(SessionEvent e);
    // Behind the last queued event of the same or a higher priority (front when there is none); no
    // duplicate test. An event other than an object that finds the others full loses the first of them
    // behind its place, or, when none stands there, one by the rule of the other insertions.
    std::optional<SessionEvent> QueueByPriority(SessionEvent e);
    // The front event when wanted is 0 or its kind; else {0, 0} and nothing is taken.
    SessionEvent Take(std::int32_t wantedKind);
    // Removes the first event equal to e.
    void Remove(SessionEvent e);
    // Keeps the queued-object events of the handle and every direct-object event, in their order.
    void ResetForObject(std::uint32_t handle);
    void Clear();

    std::size_t Size() const { return events_.size(); }
    std::vector<SessionEvent> Snapshot() const { return {events_.begin(), events_.end()}; }

private:
    using Position = std::list<SessionEvent>::iterator;
    bool ObjectsFull() const { return objects_ >= kObjectCapacity; }
    bool OthersFull() const { return events_.size() - objects_ >= kCapacity; }
    // The oldest property change, else the oldest event that is not an object; the end when none.
    Position OldestDroppable();
    // What e costs when the others are full and it is one of them: the first of them from `from` on,
    // else the oldest droppable; the end when it costs nothing.
    Position VictimFor(const SessionEvent& e, Position from);
    // Inserts e at `at`, first losing the victim (the end: none); answers what was lost. An object stays
    // out, and is what was lost, while the objects are full.
    std::optional<SessionEvent> Insert(Position at, SessionEvent e, Position victim);
    Position Erase(Position at);

    std::list<SessionEvent> events_;
    std::size_t objects_ = 0;  // the object events among them
};

}  // namespace ov::curlew
