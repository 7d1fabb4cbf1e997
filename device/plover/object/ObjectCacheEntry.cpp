/*
 * Readies a PendingObject for a new handle by clearing its three progress marks, and reads the
 * handle back.
 */
#include "device/plover/object/ObjectCacheEntry.h"

namespace ov {

void InitPendingItem(PendingObject& pending, u32 handle) {
    pending.handle = handle;
    pending.infoLoaded = pending.deleted = pending.transferComplete = 0;
}

u32 GetPendingItemHandle(const PendingObject& pending) { return pending.handle; }

}  // namespace ov
