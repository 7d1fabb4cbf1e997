#include "device/curlew/property/PropertyDescCache.h"
#include "device/curlew/property/PropertyTable.h"
#include <algorithm>

namespace ov::camlet {

namespace {

// The indices owning the entries, in entry order; the last three entries belong to none.
constexpr std::uint16_t kPropertyCacheKeys[PropertyDescCache::kEntries] = {prop::kExposureIndex,
                                                                           prop::kImagetone,
                                                                           prop::kAFModeAtLiveView,
                                                                           prop::kShutterSpeed,
                                                                           prop::kFlexibleProgram,
                                                                           prop::kFNumber,
                                                                           prop::kExposureBiasCompensation,
                                                                           0,
                                                                           0,
                                                                           0};

std::size_t Listed(const PropertyPart& part) { return std::min<std::size_t>(part.listCount, kPropertyListCapacity); }

}  // namespace

PropertyDescCache::Entry* PropertyDescCache::Find(std::uint16_t index) {
    for (std::size_t i = 0; i < kEntries; ++i)
        if (kPropertyCacheKeys[i] == index) return &entries_[i];
    return nullptr;
}

void PropertyDescCache::Store(const PropertyPart& part) {
    Entry* e = Find(part.index);
    if (e == nullptr) return;
    const bool same = e->part.index == part.index && e->part.listCount == part.listCount &&
                      std::equal(part.list, part.list + Listed(part), e->part.list);
    e->changed = same ? 0 : 1;
    e->part = part;
}

std::int32_t PropertyDescCache::TakeChangedFlag(std::uint16_t index) {
    Entry* e = Find(index);
    if (e == nullptr) return 0;
    const std::int32_t changed = e->changed;
    e->changed = 0;
    return changed;
}

}  // namespace ov::camlet
