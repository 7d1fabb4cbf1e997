/*
 * Fills and reads a caller-owned slot; later stores overwrite the same allocation, and a failed
 * allocation leaves the slot empty.
 */
#include "device/curlew/object/ObjectInfoCache.h"
#include <new>

namespace ov::curlew {

bool StoreCachedObjectInfo(ObjectInfoSlot& slot, const ObjectInfoRecord& record) {
    if (!slot) slot.reset(new (std::nothrow) ObjectInfoRecord{});
    if (!slot) return false;
    *slot = record;
    return true;
}

bool CopyCachedObjectInfo(const ObjectInfoSlot& slot, ObjectInfoRecord& out) {
    if (!slot) return false;
    out = *slot;
    return true;
}

}  // namespace ov::curlew
