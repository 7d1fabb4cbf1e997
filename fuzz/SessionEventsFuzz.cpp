// The session's event list and held records driven by a sequence of operations, as the event poll,
// the camera commands and the transport's notification drive them. Whatever arrives, the list and the
// held records stay within their limit together, nothing is held twice, and a release hands the hooks
// at most the limit of distinct records to size and schedule.
#include "device/plover/session/SessionEventList.h"
#include "fuzz/FuzzInput.h"
#include <algorithm>
#include <cstdlib>
#include <set>
#include <tuple>

namespace {

using namespace ov::device;
constexpr std::size_t kLimit = SessionEventList::kLimit;

void Check(bool ok) {
    if (!ok) std::abort();
}

bool Distinct(std::span<const DeviceEventRecord> records) {
    std::set<std::tuple<std::int32_t, std::int32_t, std::int32_t>> seen;
    for (const auto& r : records)
        if (!seen.emplace(r.kind, r.param1, r.param2).second) return false;
    return true;
}

class ScriptedHooks final : public DeferredReleaseHooks {
public:
    explicit ScriptedHooks(ov::fuzz::FuzzInput& in) : in_(in) {}
    void SizeDeferredObjects(std::span<const DeviceEventRecord> deferred) override {
        Check(deferred.size() <= kLimit && Distinct(deferred));
    }
    bool QueueTransfer(std::uint32_t) override { return (in_.U8() & 3) != 0; }

private:
    ov::fuzz::FuzzInput& in_;
};

// Handles of the classes the queue tells apart (5: read ahead, 11 and 12: sized), or any value.
std::int32_t Param(ov::fuzz::FuzzInput& in) {
    const std::uint8_t pick = in.U8();
    static constexpr std::uint32_t kClasses[] = {5, 11, 12, 1};
    if (pick < 200) return static_cast<std::int32_t>((kClasses[pick % 4] << 27) | (pick % 16));
    return static_cast<std::int32_t>(in.U32());
}

DeviceEventRecord Record(ov::fuzz::FuzzInput& in) {
    DeviceEventRecord e;
    e.kind = in.U8() % 23;
    e.param1 = e.kind == event::kPropertyChanged ? static_cast<std::int32_t>(in.U8()) : Param(in);
    e.param2 = in.U8() & 1 ? 0x1003 : in.U8();
    return e;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ov::fuzz::FuzzInput in(data, size);
    SessionEventList lists;
    ScriptedHooks hooks(in);
    // Bursts fill the list past its limit; a budget keeps one input quick to run.
    std::size_t budget = 3 * kLimit;
    auto burst = [&budget](std::uint16_t wanted) {
        const std::size_t n = std::min<std::size_t>(wanted % 1200, budget);
        budget -= n;
        return static_cast<std::uint16_t>(n);
    };
    while (!in.AtEnd()) {
        switch (in.U8() % 11) {
        case 0:
            lists.QueueFront(Record(in));
            break;
        case 1:
            lists.QueueBack(Record(in));
            break;
        case 2:
            lists.QueueByPriority(Record(in), &hooks);
            break;
        case 3:
            lists.Take(in.U8() % 23);
            break;
        case 4:
            lists.Remove(Record(in));
            break;
        case 5:
            lists.Clear();
            break;
        case 6:
            lists.ResetForObject(static_cast<std::uint32_t>(Param(in)));
            break;
        case 7:
            lists.SetDefer(in.U8() & 1);
            break;
        case 8: {  // the split release, as the session runs it outside its lock
            const DeviceEventRecord e = Record(in);
            if (!lists.WouldRelease(e)) {
                lists.QueueByPriority(e, nullptr);
                break;
            }
            const std::vector<DeviceEventRecord> held = lists.BeginRelease();
            hooks.SizeDeferredObjects(held);
            std::vector<DeviceEventRecord> unscheduled;
            for (const auto& r : held)
                if (in.U8() & 1) unscheduled.push_back(r);
            if (in.U8() & 1) lists.QueueBack(Record(in));  // the camera goes on meanwhile
            lists.CompleteRelease(e, unscheduled);
            break;
        }
        case 9: {  // a burst of new or added objects, as a time lapse brings them
            const std::int32_t kind = in.U8() & 1 ? event::kObjectAdded : event::kNewObject;
            const std::uint32_t cls = in.U8() & 1 ? 11 : 5;
            const std::uint16_t count = burst(in.U16());
            for (std::uint16_t i = 0; i < count; ++i)
                lists.QueueByPriority({kind, static_cast<std::int32_t>((cls << 27) | (i % 1500)), 0}, &hooks);
            break;
        }
        default: {  // a burst of property changes at the back
            const std::uint16_t count = burst(in.U16());
            for (std::uint16_t i = 0; i < count; ++i) lists.QueueBack({event::kPropertyChanged, i % 256, i});
            break;
        }
        }
        Check(lists.Size() + lists.Deferred().size() <= kLimit);
        Check(Distinct(lists.Deferred()));
    }
    return 0;
}
