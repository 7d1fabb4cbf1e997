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

std::optional<SessionEvent> SessionEventList::MakeRoom() {
    if (events_.size() < kCapacity) return std::nullopt;
    auto victim = std::find_if(events_.begin(), events_.end(),
                               [](const SessionEvent& e) { return e.kind == kEvent_PropertyChanged; });
    if (victim == events_.end()) victim = events_.begin();
    const SessionEvent lost = *victim;
    events_.erase(victim);
    return lost;
}

std::optional<SessionEvent> SessionEventList::QueueFront(SessionEvent e) {
    if (std::find(events_.begin(), events_.end(), e) != events_.end()) return std::nullopt;
    const auto lost = MakeRoom();
    events_.push_front(e);
    return lost;
}

std::optional<SessionEvent> SessionEventList::QueueBack(SessionEvent e) {
    if (std::find(events_.begin(), events_.end(), e) != events_.end()) return std::nullopt;
    const auto lost = MakeRoom();
    events_.push_back(e);
    return lost;
}

std::optional<SessionEvent> SessionEventList::QueueByPriority(SessionEvent e) {
    const int priority = Priority(e);
    // Behind the last event of the same or a higher priority; the front when there is none.
    auto at = events_.end();
    while (at != events_.begin() && Priority(*std::prev(at)) < priority) --at;
    std::optional<SessionEvent> lost;
    if (events_.size() >= kCapacity && at != events_.end()) {
        lost = *at;
        at = events_.erase(at);
    } else {
        lost = MakeRoom();  // the back: at stays the end
    }
    events_.insert(at, e);
    return lost;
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

}  // namespace ov::curlew
