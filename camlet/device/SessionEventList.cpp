#include "camlet/device/SessionEventList.h"
#include <algorithm>
#include <iterator>

namespace ov::camlet {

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

void SessionEventList::MakeRoom() {
    // The list is never meant to exceed its capacity; should priority insertions at the back have let
    // it grow, the front and back insertions still do not add to it.
    if (events_.size() < kCapacity) return;
    auto victim = std::find_if(events_.begin(), events_.end(),
                               [](const SessionEvent& e) { return e.kind == kEvent_PropertyChanged; });
    events_.erase(victim != events_.end() ? victim : events_.begin());
}

void SessionEventList::QueueFront(SessionEvent e) {
    if (std::find(events_.begin(), events_.end(), e) != events_.end()) return;
    MakeRoom();
    events_.push_front(e);
}

void SessionEventList::QueueBack(SessionEvent e) {
    if (std::find(events_.begin(), events_.end(), e) != events_.end()) return;
    MakeRoom();
    events_.push_back(e);
}

void SessionEventList::QueueByPriority(SessionEvent e) {
    const int priority = Priority(e);
    // Behind the last event of the same or a higher priority; the front when there is none.
    auto at = events_.end();
    while (at != events_.begin() && Priority(*std::prev(at)) < priority) --at;
    if (events_.size() >= kCapacity && at != events_.end()) at = events_.erase(at);
    events_.insert(at, e);
}

SessionEvent SessionEventList::Take(std::int32_t wantedKind) {
    if (events_.empty() || (wantedKind != 0 && events_.front().kind != wantedKind)) return {};
    SessionEvent e = events_.front();
    events_.pop_front();
    return e;
}

void SessionEventList::Remove(SessionEvent e) {
    auto it = std::find(events_.begin(), events_.end(), e);
    if (it != events_.end()) events_.erase(it);
}

void SessionEventList::ResetForObject(std::uint32_t handle) {
    events_.remove_if([handle](const SessionEvent& e) {
        const bool itsObject = e.kind == kEvent_ObjectQueued && static_cast<std::uint32_t>(e.value) == handle;
        return !itsObject && e.kind != kEvent_DirectObjectAdded;
    });
}

}  // namespace ov::camlet
