/*
 * Keeps the session's events in one linked list with a separate count of the object events in it,
 * from which both limits are worked out. The insertions first choose a place and a victim, then
 * hand both to one shared step that makes room and inserts. Every change to the list must keep the
 * object count in step, or the limits would be judged wrongly.
 */
#include "device/curlew/session/SessionEventList.h"
#include <algorithm>
#include <iterator>

namespace ov::curlew {

namespace {

// Higher overtakes lower: a finished recording, then the recording-prohibition change that follows it,
// then an object to be read directly, then everything else.
int Priority(const SessionEvent& e) {
    if (e.kind == kEvent_MovieRecordComplete) return 3;
    if (e.kind == kEvent_PropertyChanged && e.value == kMovieProhibitPropertyIndex) return 2;
    if (e.kind == kEvent_DirectObjectAdded) return 1;
    return 0;
}

}  // namespace

bool IsObjectEvent(const SessionEvent& e) {
    return e.kind == kEvent_ObjectQueued || e.kind == kEvent_DirectObjectAdded;
}

SessionEventList::Position SessionEventList::OldestDroppable() {
    auto victim = std::find_if(events_.begin(), events_.end(),
                               [](const SessionEvent& e) { return e.kind == kEvent_PropertyChanged; });
    // Reached only when no property change is queued; with nothing but objects in the list the
    // answer is the end.
    if (victim == events_.end())
        victim = std::find_if(events_.begin(), events_.end(), [](const SessionEvent& e) { return !IsObjectEvent(e); });
    return victim;
}

SessionEventList::Position SessionEventList::Erase(Position at) {
    // The count is adjusted first, since the element is gone after the erase.
    if (IsObjectEvent(*at)) --objects_;
    return events_.erase(at);
}

SessionEventList::Position SessionEventList::VictimFor(const SessionEvent& e, Position from) {
    if (IsObjectEvent(e) || !OthersFull()) return events_.end();
    // The front and back insertions pass the end as the start, so this search finds nothing and
    // the general rule decides.
    const auto other = std::find_if(from, events_.end(), [](const SessionEvent& q) { return !IsObjectEvent(q); });
    return other != events_.end() ? other : OldestDroppable();
}

std::optional<SessionEvent> SessionEventList::Insert(Position at, SessionEvent e, Position victim) {
    std::optional<SessionEvent> lost;
    if (IsObjectEvent(e)) {
        // The refused object is itself the answer, and neither the list nor the count changes.
        if (ObjectsFull()) return e;
        ++objects_;
    } else if (victim != events_.end()) {
        lost = *victim;
        // The victim may be the very element to insert before, and erasing it would leave that
        // position invalid. With A, B, C queued and B both place and victim, the place moves to C
        // and the result is A, new, C.
        const bool inPlace = victim == at;
        const Position next = Erase(victim);
        if (inPlace) at = next;
    }
    events_.insert(at, e);
    return lost;
}

std::optional<SessionEvent> SessionEventList::QueueFront(SessionEvent e) {
    if (std::find(events_.begin(), events_.end(), e) != events_.end()) return std::nullopt;
    return Insert(events_.begin(), e, VictimFor(e, events_.end()));
}

std::optional<SessionEvent> SessionEventList::QueueBack(SessionEvent e) {
    if (std::find(events_.begin(), events_.end(), e) != events_.end()) return std::nullopt;
    return Insert(events_.end(), e, VictimFor(e, events_.end()));
}

std::optional<SessionEvent> SessionEventList::QueueByPriority(SessionEvent e) {
    const int priority = Priority(e);
    // Behind the last event of the same or a higher priority; the front when there is none.
    auto at = events_.end();
    while (at != events_.begin() && Priority(*std::prev(at)) < priority) --at;
    // Among priorities 3, 1, 0, 0 a new 2 lands between 3 and 1, and equal priorities keep their
    // order of arrival. Searching from that place makes an overtaken event the first choice to go.
    return Insert(at, e, VictimFor(e, at));
}

SessionEvent SessionEventList::Take(std::int32_t wantedKind) {
    // Only the front is looked at: a wanted kind further back is not found until the events before
    // it are taken.
    if (events_.empty() || (wantedKind != 0 && events_.front().kind != wantedKind)) return {};
    SessionEvent e = events_.front();
    Erase(events_.begin());
    return e;
}

void SessionEventList::Remove(SessionEvent e) {
    auto it = std::find(events_.begin(), events_.end(), e);
    if (it != events_.end()) Erase(it);
}

void SessionEventList::ResetForObject(std::uint32_t handle) {
    events_.remove_if([handle](const SessionEvent& e) {
        // Handles are stored as signed values, so the cast back lets those from 0x80000000 up
        // compare equal.
        const bool itsObject = e.kind == kEvent_ObjectQueued && static_cast<std::uint32_t>(e.value) == handle;
        return !itsObject && e.kind != kEvent_DirectObjectAdded;
    });
    objects_ = events_.size();  // only objects are left
}

void SessionEventList::Clear() {
    events_.clear();
    objects_ = 0;
}

}  // namespace ov::curlew
