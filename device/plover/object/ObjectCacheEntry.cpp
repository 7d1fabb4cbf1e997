#include "device/plover/object/ObjectCacheEntry.h"

#include <cstring>
#include <new>

namespace ov {

void InitPendingItem(PendingObject& pending, u32 handle) {
    pending.handle = handle;
    pending.infoLoaded = pending.deleted = pending.transferComplete = 0;
}

u32 GetPendingItemHandle(const PendingObject& pending) { return pending.handle; }

bool StoreCachedObjectInfo(ObjectCacheEntry& entry, const ObjectInfoRecord& info) {
    if (!entry.info) {
        entry.info.reset(new (std::nothrow) ObjectInfoRecord);
        if (!entry.info) return false;
    }
    std::memcpy(entry.info.get(), &info, sizeof(ObjectInfoRecord));
    return true;
}

bool CopyCachedObjectInfo(const ObjectCacheEntry& entry, ObjectInfoRecord& out) {
    if (!entry.info) return false;
    std::memcpy(&out, entry.info.get(), sizeof(ObjectInfoRecord));
    return true;
}

bool CopyCachedObjectDate(const ObjectCacheEntry& entry, ObjectDateTime& out) {
    if (!entry.info) return false;
    const ObjectInfoRecord& info = *entry.info;
    out = {info.year, info.month, info.day, info.hour, info.minute, info.second};
    return true;
}

bool StoreCachedThumbnail(ObjectCacheEntry& entry, const u8* picture, i32 selector) {
    if (!entry.info || selector != 0 || picture == nullptr) return false;
    if (!entry.thumbnail) {
        entry.thumbnail.reset(new (std::nothrow) u8[kOvThumbnailSize]);
        if (!entry.thumbnail) return false;
    }
    std::memcpy(entry.thumbnail.get(), picture, kOvThumbnailSize);
    return true;
}

bool CopyCachedThumbnail(const ObjectCacheEntry& entry, u8* out, i32 selector) {
    if (!entry.info || selector != 0 || !entry.thumbnail || out == nullptr) return false;
    std::memcpy(out, entry.thumbnail.get(), kOvThumbnailSize);
    return true;
}

const u8* GetCachedData(const ObjectCacheEntry& entry, i32 selector) {
    return selector == 0 ? entry.thumbnail.get() : nullptr;
}

}  // namespace ov
