#pragma once
// A session's cache of the listed properties whose allowed values can change: tells the event poll
// whether a property's list changed since it was last read. One entry per key, in key order (a key of 0
// belongs to no property). Each module hands in its description record (with its property index) and
// its rules: kEntries, the keys kKeys and SameList(held, fresh), whether two descriptions hold the same
// list.
#include <array>
#include <cstddef>
#include <cstdint>

namespace ov::device {

template <class Desc, class Rules>
class PropertyDescCache {
public:
    static constexpr std::size_t kEntries = Rules::kEntries;

    // Replaces the entry of the description's index (nothing for an index without one); the entry is
    // marked changed unless the rules find the same list in it.
    void Store(const Desc& fresh) {
        Entry* e = Find(fresh.index);
        if (e == nullptr) return;
        e->changed = Rules::SameList(e->desc, fresh) ? 0 : 1;
        e->desc = fresh;
    }
    // The entry's changed flag (0 or 1), cleared; 0 for an index without an entry.
    std::int32_t TakeChangedFlag(std::uint16_t index) {
        Entry* e = Find(index);
        if (e == nullptr) return 0;
        const std::int32_t changed = e->changed;
        e->changed = 0;
        return changed;
    }

private:
    struct Entry {
        Desc desc;
        std::int32_t changed;
    };
    Entry* Find(std::uint16_t index) {
        for (std::size_t i = 0; i < kEntries; ++i)
            if (Rules::kKeys[i] == index) return &entries_[i];
        return nullptr;
    }

    std::array<Entry, kEntries> entries_{};
};

}  // namespace ov::device
