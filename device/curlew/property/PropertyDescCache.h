#pragma once
// The session's cache of the seven listed properties whose allowed values can change: tells the event
// poll whether a property's list changed since it was last read.
#include "device/curlew/property/PropertyRecords.h"
#include <array>
#include <cstdint>

namespace ov::camlet {

class PropertyDescCache {
public:
    static constexpr std::size_t kEntries = 10;

    // Replaces the entry of the record's index (nothing for an index without one); the entry is marked
    // changed when its index, its list count or any listed value differs from the record's. A fresh
    // entry holds index 0, so the first read of each cached property counts as a change.
    void Store(const PropertyPart& part);
    // The entry's changed flag (0 or 1), cleared; 0 for an index without an entry.
    std::int32_t TakeChangedFlag(std::uint16_t index);

private:
    struct Entry {
        PropertyPart part;
        std::int32_t changed;
    };
    Entry* Find(std::uint16_t index);

    std::array<Entry, kEntries> entries_{};
};

}  // namespace ov::camlet
