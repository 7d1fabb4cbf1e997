#pragma once
// The session's cache of listed-value property descriptions (device/property/PropertyDescCache.h): the
// 45 properties whose allowed values can change, and when two descriptions hold the same list.
#include "device/plover/records/DevCtrlRecords.h"
#include "device/property/PropertyDescCache.h"
#include <array>
#include <cstddef>
#include <cstdint>

namespace ov::device {

struct PloverDescCacheRules {
    static constexpr std::size_t kEntries = 45;
    // The property indices that own the entries, in entry order.
    static const std::array<std::uint16_t, kEntries> kKeys;
    // Same index, same count and the same allowed values.
    static bool SameList(const PropertyDescription& held, const PropertyDescription& fresh);
};

using PloverDescCache = PropertyDescCache<PropertyDescription, PloverDescCacheRules>;

}  // namespace ov::device
