/*
 * Keeps the session's events in order of urgency and holds object records back until a recording
 * or sequence ends. QueueByPriority either holds a record, inserts it by its table priority, or,
 * when it is a releasing kind, moves the held records into the list directly ahead of it. A
 * release can be split: BeginRelease hands out a copy of the held records, the hooks run, and
 * CompleteRelease does the list work. Both containers count against one limit, so the inserting
 * paths call MakeRoom before they add.
 */
#include "device/plover/session/SessionEventList.h"
#include "device/plover/property/PropertyTable.h"
#include <algorithm>

namespace ov::device {

namespace {

// Marks a column that PriorityOf does not compare for that kind. It is not a wildcard in the
// comparison itself: a kind-3 row with kAny in param1 would match only a param1 of -1.
constexpr std::int32_t kAny = -1;

struct PriorityRow {
    std::int32_t kind;
    std::int32_t param1;  // compared for kind 3 (property index)
    std::int32_t param2;  // compared for kind 12
    int priority;
};

// First matching row wins; lower is more urgent.
// clang-format off
constexpr PriorityRow kPriorities[] = {
    {18, kAny, kAny, 0},
    {19, kAny, kAny, 0},
    {20, kAny, kAny, 0},
    {3, prop::kMovRecInCardProhibit, kAny, 1},
    {3, prop::kLockExposure, kAny, 2},
    {12, kAny, 0x1003, 3},
    {3, prop::kQKIntegrationFlashReady, kAny, 4},
    {8, kAny, kAny, 5},
    {1, kAny, kAny, 6},
    {6, kAny, kAny, 6},
    {9, kAny, kAny, 7},
    {14, kAny, kAny, 8},
    {21, kAny, kAny, 9},
    {16, kAny, kAny, 10},
    {10, kAny, kAny, 11},
    {11, kAny, kAny, 12},
};
// clang-format on

// Property changes that are never dropped to make room.
bool IsKeptProperty(std::int32_t index) {
    // These are the property indexes that have their own rows in kPriorities; a new kind-3 row
    // probably belongs here too.
    return index == prop::kLockExposure || index == prop::kMovRecInCardProhibit ||
           index == prop::kQKIntegrationFlashReady;
}

constexpr std::uint32_t kTransferHandleClass = 5;

}  // namespace

// A property change whose index has no row, or a kind-12 record with a param2 other than 0x1003,
// falls through all rows and has no priority. QueueByPriority then appends it at the back.
std::optional<int> SessionEventList::PriorityOf(const DeviceEventRecord& e) {
    for (const auto& row : kPriorities) {
        if (row.kind != e.kind) continue;
        if (e.kind == event::kPropertyChanged && row.param1 != e.param1) continue;
        if (e.kind == 12 && row.param2 != e.param2) continue;
        return row.priority;
    }
    return std::nullopt;
}

bool SessionEventList::Contains(const DeviceEventRecord& e) const {
    return std::find(events_.begin(), events_.end(), e) != events_.end();
}

// Each pass drops one record and tests again. With room 1 the two containers may hold 1023 records
// together before the new one goes in; with 1024 one record is dropped first.
void SessionEventList::MakeRoom(std::size_t room) {
    while (!events_.empty() || !deferred_.empty()) {
        if (events_.size() + deferred_.size() + room <= kLimit) return;
        // The first choice is the property change nearest the front that is not of a kept index.
        // Without one, the front record goes, whatever its kind.
        auto victim = std::find_if(events_.begin(), events_.end(), [](const DeviceEventRecord& r) {
            return r.kind == event::kPropertyChanged && !IsKeptProperty(r.param1);
        });
        if (victim != events_.end())
            events_.erase(victim);
        else if (!events_.empty())
            events_.pop_front();
        else
            deferred_.erase(deferred_.begin());  // only held records left: the oldest of them
    }
}

void SessionEventList::Hold(const DeviceEventRecord& e) {
    // The duplicate test comes before MakeRoom, so a repeated record does not cost another one its
    // place.
    if (std::find(deferred_.begin(), deferred_.end(), e) != deferred_.end()) return;
    MakeRoom();
    deferred_.push_back(e);
}

void SessionEventList::QueueFront(const DeviceEventRecord& e) {
    if (Contains(e)) return;
    MakeRoom();
    events_.push_front(e);
}

void SessionEventList::QueueBack(const DeviceEventRecord& e) {
    if (Contains(e)) return;
    MakeRoom();
    events_.push_back(e);
}

// Object-added records are held whatever the defer flag says; new-object records only while it is
// on. QueueFront and QueueBack do not ask this and put either kind straight into the list.
bool SessionEventList::GoesToDeferred(const DeviceEventRecord& e) const {
    return e.kind == event::kObjectAdded || (e.kind == event::kNewObject && defer_);
}

std::size_t SessionEventList::InsertionPoint(int priority) const {
    // Behind the last record that is at least as urgent; the front when there is none.
    for (std::size_t i = events_.size(); i > 0; --i) {
        // Records without a priority are stepped over, so a prioritised record can pass them. With
        // priorities 1, 6, none, 8 in the list, a new 6 gets index 2: behind the equal 6, which
        // keeps arrival order, and ahead of the other two.
        auto p = PriorityOf(events_[i - 1]);
        if (p && *p <= priority) return i;
    }
    return 0;
}

bool SessionEventList::WouldRelease(const DeviceEventRecord& e) const {
    return PriorityOf(e) && !GoesToDeferred(e) &&
           (e.kind == event::kRecordingEnded || e.kind == event::kSequenceEnded) && !deferred_.empty();
}

void SessionEventList::QueueByPriority(const DeviceEventRecord& e, DeferredReleaseHooks* hooks) {
    if (!WouldRelease(e)) {
        auto priority = PriorityOf(e);
        if (priority && GoesToDeferred(e)) {
            Hold(e);
            return;
        }
        MakeRoom();
        if (!priority)
            events_.push_back(e);
        else
            events_.insert(events_.begin() + static_cast<std::ptrdiff_t>(InsertionPoint(*priority)), e);
        return;
    }
    const std::vector<DeviceEventRecord> deferred = BeginRelease();
    std::vector<DeviceEventRecord> unscheduled;
    // Without hooks the held records are still released, but nothing is sized and no transfer is
    // requested.
    if (hooks) {
        hooks->SizeDeferredObjects(deferred);
        for (const auto& r : deferred) {
            // Only class-5 handles need a transfer. Held records of other classes are released
            // whatever the hooks answer.
            if (HandleClass(static_cast<std::uint32_t>(r.param1)) == kTransferHandleClass &&
                !hooks->QueueTransfer(static_cast<std::uint32_t>(r.param1)))
                unscheduled.push_back(r);
        }
    }
    CompleteRelease(e, unscheduled);
}

std::vector<DeviceEventRecord> SessionEventList::BeginRelease() {
    // Room is made before the copy is taken, because MakeRoom may drop a held record when the
    // event list is empty, and a dropped record must not be sized or scheduled.
    MakeRoom();
    return deferred_;
}

void SessionEventList::CompleteRelease(const DeviceEventRecord& e, std::span<const DeviceEventRecord> unscheduled) {
    for (const auto& r : unscheduled) {
        // Looked up by value, since the held list may have changed since BeginRelease copied it; a
        // record already gone is skipped.
        auto it = std::find(deferred_.begin(), deferred_.end(), r);
        if (it != deferred_.end()) deferred_.erase(it);
    }
    auto at = events_.begin() + static_cast<std::ptrdiff_t>(InsertionPoint(PriorityOf(e).value_or(0)));
    at = events_.insert(at, deferred_.begin(), deferred_.end());
    // The insert returns the first moved record, so stepping over all of them puts the releasing
    // record right behind the last. Two held records inserted at index 3 take 3 and 4, and the
    // releasing record takes 5.
    at += static_cast<std::ptrdiff_t>(deferred_.size());
    events_.insert(at, e);
    deferred_.clear();
    MakeRoom(0);  // drops nothing unless records came in while the hooks ran
}

DeviceEventRecord SessionEventList::Take(std::int32_t wantedKind) {
    // Only the front is looked at: a record of the wanted kind further back is not found until
    // those before it are taken.
    if (events_.empty() || (wantedKind != 0 && events_.front().kind != wantedKind)) return {};
    DeviceEventRecord out = events_.front();
    events_.pop_front();
    return out;
}

void SessionEventList::Remove(const DeviceEventRecord& e) {
    auto it = std::find(events_.begin(), events_.end(), e);
    if (it != events_.end()) events_.erase(it);
}

void SessionEventList::Clear() {
    events_.clear();
    deferred_.clear();
}

void SessionEventList::ResetForObject(std::uint32_t handle) {
    // Records of the kept kinds that name another handle are dropped as well. The defer flag stays
    // as it was.
    std::erase_if(events_, [handle](const DeviceEventRecord& r) {
        return !((r.kind == event::kNewObject || r.kind == event::kObjectAdded) &&
                 static_cast<std::uint32_t>(r.param1) == handle);
    });
    deferred_.clear();
}

}  // namespace ov::device
