#pragma once
// What the device control keeps per camera object, and the small operations on it that the device
// layer provides: a copy of the object's description (`Info`, the module's record) and, once read, of
// its thumbnail. A selector is the caller's request command: anything but 0 makes the thumbnail
// operations fail (or give null) without touching the entry. Also the object the camera announced and
// the host has not released yet.
#include <cstring>
#include <memory>
#include <new>

#include "base/OvTypes.h"
#include "contracts/DeviceRequestRecords.h"

namespace ov {

template <class Info>
struct ObjectCacheEntry {
    std::unique_ptr<Info> info;       // the device layer's description, once stored
    std::unique_ptr<u8[]> thumbnail;  // kOvThumbnailSize bytes, once read
    u8 removed = 0;                   // deleted or acquired for good: the entry goes when its item closes
    u8 announced = 0;                 // the host was told about the object
    u8 letGo = 0;  // its read-ahead was let go: it holds no later picture back, its data come from the camera
};

// An object the camera announced and that was not released yet.
struct PendingObject {
    u32 handle = 0;
    u8 infoLoaded = 0;
    u8 deleted = 0;
    u8 transferComplete = 0;
};

template <class Info>
bool StoreCachedObjectInfo(ObjectCacheEntry<Info>& entry, const Info& info) {
    if (!entry.info) {
        entry.info.reset(new (std::nothrow) Info);
        if (!entry.info) return false;
    }
    *entry.info = info;
    return true;
}

template <class Info>
bool CopyCachedObjectInfo(const ObjectCacheEntry<Info>& entry, Info& out) {
    if (!entry.info) return false;
    out = *entry.info;
    return true;
}

template <class Info>
bool CopyCachedObjectDate(const ObjectCacheEntry<Info>& entry, ObjectDateTime& out) {
    if (!entry.info) return false;
    const Info& info = *entry.info;
    out = {info.year, info.month, info.day, info.hour, info.minute, info.second};
    return true;
}

// `picture` and `out` hold kOvThumbnailSize bytes.
template <class Info>
bool StoreCachedThumbnail(ObjectCacheEntry<Info>& entry, const u8* picture, i32 selector) {
    if (!entry.info || selector != 0 || picture == nullptr) return false;
    if (!entry.thumbnail) {
        entry.thumbnail.reset(new (std::nothrow) u8[kOvThumbnailSize]);
        if (!entry.thumbnail) return false;
    }
    std::memcpy(entry.thumbnail.get(), picture, kOvThumbnailSize);
    return true;
}

template <class Info>
bool CopyCachedThumbnail(const ObjectCacheEntry<Info>& entry, u8* out, i32 selector) {
    if (!entry.info || selector != 0 || !entry.thumbnail || out == nullptr) return false;
    std::memcpy(out, entry.thumbnail.get(), kOvThumbnailSize);
    return true;
}

template <class Info>
const u8* GetCachedData(const ObjectCacheEntry<Info>& entry, i32 selector) {
    return selector == 0 ? entry.thumbnail.get() : nullptr;
}

}  // namespace ov
