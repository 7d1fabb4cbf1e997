#pragma once
// What the device control keeps per camera object, and the small operations on it that the device
// layer provides: a copy of the object's description and, once read, of its thumbnail. A selector is
// the caller's request command: anything but 0 makes the thumbnail operations fail (or give null)
// without touching the entry.
#include "base/OvTypes.h"
#include "contracts/DeviceRequestRecords.h"
#include "device/plover/records/DevCtrlRecords.h"

#include <memory>

namespace ov {

struct ObjectCacheEntry {
    std::unique_ptr<ObjectInfoRecord> info;  // the device layer's description, once stored
    std::unique_ptr<u8[]> thumbnail;         // kOvThumbnailSize bytes, once read
    u8 removed = 0;                          // deleted, acquired for good or its item closed
    u8 announced = 0;                        // the host was told about the object
};

// An object the camera announced and that was not released yet.
struct PendingObject {
    u32 handle = 0;
    u8 infoLoaded = 0;
    u8 deleted = 0;
    u8 transferComplete = 0;
};

void InitPendingItem(PendingObject& pending, u32 handle);
u32 GetPendingItemHandle(const PendingObject& pending);

bool StoreCachedObjectInfo(ObjectCacheEntry& entry, const ObjectInfoRecord& info);
bool CopyCachedObjectInfo(const ObjectCacheEntry& entry, ObjectInfoRecord& out);
bool CopyCachedObjectDate(const ObjectCacheEntry& entry, ObjectDateTime& out);
// `picture` and `out` hold kOvThumbnailSize bytes.
bool StoreCachedThumbnail(ObjectCacheEntry& entry, const u8* picture, i32 selector);
bool CopyCachedThumbnail(const ObjectCacheEntry& entry, u8* out, i32 selector);
const u8* GetCachedData(const ObjectCacheEntry& entry, i32 selector);

}  // namespace ov
