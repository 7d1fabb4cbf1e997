#pragma once
// The session's cache of the seven listed properties whose allowed values can change
// (device/property/PropertyDescCache.h). A fresh entry holds index 0, so the first read of each cached
// property counts as a change.
#include "device/curlew/property/PropertyRecords.h"
#include "device/property/PropertyDescCache.h"
#include <array>
#include <cstddef>
#include <cstdint>

namespace ov::curlew {

struct CurlewDescCacheRules {
    static constexpr std::size_t kEntries = 10;
    // The indices owning the entries, in entry order; the last three entries belong to none.
    static const std::array<std::uint16_t, kEntries> kKeys;
    // Same index, same list count and the same listed values.
    static bool SameList(const PropertyPart& held, const PropertyPart& fresh);
};

using CurlewDescCache = device::PropertyDescCache<PropertyPart, CurlewDescCacheRules>;

}  // namespace ov::curlew
