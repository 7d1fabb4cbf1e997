/*
 * Supplies the keys and the comparison for the descriptor cache; current value, default and limits
 * are not compared, so a change in those alone leaves two lists the same.
 */
#include "device/curlew/property/PropertyDescCache.h"
#include "device/curlew/property/PropertyTable.h"
#include <algorithm>

namespace ov::curlew {

const std::array<std::uint16_t, CurlewDescCacheRules::kEntries> CurlewDescCacheRules::kKeys = {
    prop::kExposureIndex,
    prop::kImagetone,
    prop::kAFModeAtLiveView,
    prop::kShutterSpeed,
    prop::kFlexibleProgram,
    prop::kFNumber,
    prop::kExposureBiasCompensation,
    0,
    0,
    0,
};

bool CurlewDescCacheRules::SameList(const PropertyPart& held, const PropertyPart& fresh) {
    // The count is a byte and could exceed 64; the cut keeps the comparison inside both arrays.
    const std::size_t listed = std::min<std::size_t>(fresh.listCount, kPropertyListCapacity);
    return held.index == fresh.index && held.listCount == fresh.listCount &&
           std::equal(fresh.list, fresh.list + listed, held.list);
}

}  // namespace ov::curlew
