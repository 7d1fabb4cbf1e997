// Camlet's session event list under a sequence of operations, as the event poll, the camera commands
// and the transport's notification drive it. The list never holds more than its capacity of events other
// than objects, nor more than its capacity of objects: an insertion of one of the others into their full
// share answers the event it lost, one of them that was queued, never an object; an object finding the
// objects full stays out and is answered as lost. Front and back insertions never queue an event twice;
// a take hands out the front event only when its kind is wanted; a removal takes the first equal event;
// the cut to one object keeps that object's queued events and the direct objects, in their order.
#include "device/curlew/session/SessionEventList.h"
#include "fuzz/FuzzInput.h"
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

namespace {

using namespace ov::curlew;
using Events = std::vector<SessionEvent>;
constexpr std::size_t kCapacity = SessionEventList::kCapacity;
constexpr std::size_t kObjectCapacity = SessionEventList::kObjectCapacity;

void Check(bool ok) {
    if (!ok) std::abort();
}

// Handles of the classes the poll tells apart (5 and 6 read ahead, 11 direct), or any value.
std::int32_t Value(ov::fuzz::FuzzInput& in) {
    const std::uint8_t pick = in.U8();
    static constexpr std::uint32_t kClasses[] = {5, 6, 11, 15};
    if (pick < 128) return static_cast<std::int32_t>((kClasses[pick % 4] << 27) | (pick % 8));
    if (pick < 200) return pick % 2 ? kMovieProhibitPropertyIndex : pick % 112;
    return static_cast<std::int32_t>(in.U32());
}

SessionEvent Event(ov::fuzz::FuzzInput& in) { return {static_cast<std::int32_t>(in.U8() % 10), Value(in)}; }

bool Holds(const Events& events, const SessionEvent& e) { return std::find(events.begin(), events.end(), e) != events.end(); }

std::size_t Objects(const Events& events) {
    return static_cast<std::size_t>(std::count_if(events.begin(), events.end(), IsObjectEvent));
}

// An insertion of an event not yet queued: false when it stayed out (an object while the objects are
// full, answered as lost). Otherwise one more in the list, or, when its share was full, as many as
// before and the event it lost answered: one of the others, never an object.
bool CheckAdded(const Events& before, const Events& after, const SessionEvent& e,
                const std::optional<SessionEvent>& lost) {
    const std::size_t objects = Objects(before);
    if (IsObjectEvent(e)) {
        if (objects >= kObjectCapacity) {
            Check(after == before && lost == e);
            return false;
        }
        Check(after.size() == before.size() + 1 && !lost);
        return true;
    }
    const bool full = before.size() - objects >= kCapacity;
    Check(after.size() == (full ? before.size() : before.size() + 1));
    Check(lost.has_value() == full && (!lost || (Holds(before, *lost) && !IsObjectEvent(*lost))));
    Check(Objects(after) == objects);
    return true;
}

// A front or back insertion: nothing for an event already queued, else the event at its end.
void CheckInsertion(const Events& before, const Events& after, const SessionEvent& e, bool front,
                    const std::optional<SessionEvent>& lost) {
    if (Holds(before, e)) {
        Check(after == before && !lost);
        return;
    }
    if (CheckAdded(before, after, e, lost)) Check(!after.empty() && (front ? after.front() : after.back()) == e);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ov::fuzz::FuzzInput in(data, size);
    SessionEventList list;
    // Bursts fill the others' share past its capacity; a budget keeps one input quick to run.
    std::size_t budget = 3 * kCapacity;
    while (!in.AtEnd()) {
        const Events before = list.Snapshot();
        switch (in.U8() % 9) {
        case 0:
        case 1: {
            const SessionEvent e = Event(in);
            const bool front = in.U8() & 1;
            const auto lost = front ? list.QueueFront(e) : list.QueueBack(e);
            CheckInsertion(before, list.Snapshot(), e, front, lost);
            break;
        }
        case 2: {
            const SessionEvent e = Event(in);
            const auto lost = list.QueueByPriority(e);
            CheckAdded(before, list.Snapshot(), e, lost);
            break;
        }
        case 3: {
            const auto wanted = static_cast<std::int32_t>(in.U8() % 10);
            const SessionEvent taken = list.Take(wanted);
            if (!before.empty() && (wanted == 0 || before.front().kind == wanted)) {
                Check(taken == before.front());
                Check(list.Snapshot() == Events(before.begin() + 1, before.end()));
            } else {
                Check(taken == SessionEvent{});
                Check(list.Size() == before.size());
            }
            break;
        }
        case 4: {
            const SessionEvent e = Event(in);
            list.Remove(e);
            Events expected = before;
            if (auto it = std::find(expected.begin(), expected.end(), e); it != expected.end()) expected.erase(it);
            Check(list.Snapshot() == expected);
            break;
        }
        case 5: {
            const auto handle = static_cast<std::uint32_t>(Value(in));
            list.ResetForObject(handle);
            Events expected;
            for (const SessionEvent& e : before)
                if ((e.kind == kEvent_ObjectQueued && static_cast<std::uint32_t>(e.value) == handle) ||
                    e.kind == kEvent_DirectObjectAdded)
                    expected.push_back(e);
            Check(list.Snapshot() == expected);
            break;
        }
        case 6:
            list.Clear();
            Check(list.Size() == 0);
            break;
        case 7: {  // a burst of objects by priority, as a time lapse brings them
            const std::size_t n = std::min<std::size_t>(in.U16() % 600, budget);
            budget -= n;
            const std::int32_t kind = in.U8() & 1 ? kEvent_DirectObjectAdded : kEvent_ObjectQueued;
            for (std::size_t i = 0; i < n; ++i) list.QueueByPriority({kind, static_cast<std::int32_t>((5u << 27) | i)});
            break;
        }
        default: {  // a burst of property changes at the back
            const std::size_t n = std::min<std::size_t>(in.U16() % 600, budget);
            budget -= n;
            for (std::size_t i = 0; i < n; ++i)
                list.QueueBack({kEvent_PropertyChanged, static_cast<std::int32_t>(i % 112)});
            break;
        }
        }
        const Events now = list.Snapshot();
        Check(now.size() - Objects(now) <= kCapacity && Objects(now) <= kObjectCapacity);
    }
    return 0;
}
