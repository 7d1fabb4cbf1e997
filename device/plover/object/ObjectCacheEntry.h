#pragma once
// CamletB's cache entry is the core's ObjectCacheEntry on its own object description record; the
// pending object's two small operations.
#include "base/OvTypes.h"
#include "device/object/ObjectCacheEntry.h"
#include "device/plover/records/DevCtrlRecords.h"

namespace ov {

void InitPendingItem(PendingObject& pending, u32 handle);
u32 GetPendingItemHandle(const PendingObject& pending);

}  // namespace ov
