// Camlet's device control: the object cache, pending objects, thumbnails and data reads.
#include <algorithm>
#include <cstring>
#include <new>

#include "devicecontrol/curlew/COvRM5DeviceControl.h"
#include "contracts/ErrorKinds.h"

namespace ov::curlew {

// Reads the camera's description of an object and stores it in cache_ under its handle. The lock
// spans the duplicate check, the read and the insertion, so two calls for one handle on this
// instance cannot both pass the check.
bool COvRM5DeviceControl::CacheObjectInfo(const ObjectIdTriple& ids) {
    const i32 deviceId = static_cast<i32>(ids.deviceId);
    const u32 handle = ids.handle;
    ControlLockScope scope(lock_);  // from the device check to the device call and its error
    COvCamletDevice* device = CheckedDevice(deviceId, __LINE__);
    if (device == nullptr) return false;
    // Asked before the read: a handle already cached costs no camera read, and its entry keeps its
    // description and thumbnail.
    if (cache_.count(handle) != 0) return Fail(kOvErrorKind_BadValue, __LINE__);
    DeviceValueRecord request{};
    request.deviceId = deviceId;
    request.objectHandle = handle;
    const auto info = ReadObjectInfo(*device, request);
    if (!info) return false;
    auto cached = NewCacheEntry(*info);
    if (!cached) return false;
    if (!cache_.emplace(handle, std::move(cached)).second) return Fail(kOvErrorKind_OutOfMemory, __LINE__);
    return true;
}

// Serves a direct read from the cache entry when a thumbnail is there. Otherwise ReadData fills
// the caller's buffer and a copy is kept, so a later direct read of that object needs no transfer.
// An object without an entry is refused before anything is read.
bool COvRM5DeviceControl::ReadThumbnail(DataReadRequest* request) {
    if (request == nullptr || CheckedDevice(static_cast<i32>(request->sourceId), __LINE__) == nullptr) return false;
    CacheEntry* entry = FindEntry(request->objectHandle);
    if (entry == nullptr) return Fail(kOvErrorKind_BadValue, __LINE__);
    // Both copies below move a whole thumbnail: the caller's buffer must hold one.
    if (request->buffer == nullptr || request->size < static_cast<u32>(kOvThumbnailSize))
        return Fail(kOvErrorKind_BadValue, __LINE__);
    auto* buffer = static_cast<u8*>(request->buffer);
    const bool directRead = request->requestType == kObjectData_Thumbnail;
    if (directRead && entry->thumbnail) {
        std::memcpy(buffer, entry->thumbnail.get(), kOvThumbnailSize);
        return true;
    }
    if (!ReadData(*request)) return false;
    // Kept only for a direct read of an object whose description is cached.
    if (!directRead || !entry->info) return Fail(kOvErrorKind_BadValue, __LINE__);
    // A direct read that found a thumbnail has already returned, so one can be here only if it was
    // stored during the device read; its buffer is then reused.
    if (!entry->thumbnail) {
        entry->thumbnail.reset(new (std::nothrow) u8[kOvThumbnailSize]);
        if (!entry->thumbnail) return Fail(kOvErrorKind_BadValue, __LINE__);
    }
    std::memcpy(entry->thumbnail.get(), buffer, kOvThumbnailSize);
    return true;
}

// Replaces whatever thumbnail the entry holds. The source must hold kOvThumbnailSize bytes. When
// the allocation fails, reset has already released the old thumbnail and the entry is left with
// none.
bool COvRM5DeviceControl::KeepThumbnail(CacheEntry& entry, const u8* thumbnail) {
    entry.thumbnail.reset(new (std::nothrow) u8[kOvThumbnailSize]);
    if (!entry.thumbnail) return Fail(kOvErrorKind_OutOfMemory, __LINE__);
    std::memcpy(entry.thumbnail.get(), thumbnail, kOvThumbnailSize);
    return true;
}

// Sent down the same path as a read, told apart by the request type alone. The type is overwritten
// in the caller's request and stays so, which matters if the request is used again for a read.
bool COvRM5DeviceControl::AbortDataRead(DataReadRequest* request) {
    if (request == nullptr) return Fail(kOvErrorKind_BadValue, __LINE__);
    request->requestType = kObjectData_AbortTransfer;
    return ReadData(*request);
}

bool COvRM5DeviceControl::EndDataRead(DataReadRequest* request) {
    if (request == nullptr) return Fail(kOvErrorKind_BadValue, __LINE__);
    request->requestType = kObjectData_DropTransfer;
    return ReadData(*request);
}

// The handle comes from param1 here, not from objectHandle as in the name and date reads. The
// object is marked deleted only after the device call succeeds, so a failed delete leaves its
// state alone.
bool COvRM5DeviceControl::DeleteDramImage(ov::DeviceValueRecord* record) {
    if (record == nullptr) return Fail(kOvErrorKind_BadValue, __LINE__);
    if (!IsObjectAvailable(record)) return false;
    const u32 handle = static_cast<u32>(record->param1);
    DeviceValueRecord request{};
    request.deviceId = record->deviceId;
    request.objectHandle = handle;
    request.p2 = record->param2;
    if (!CallDevice(record->deviceId, __LINE__, [&](COvCamletDevice& d) { return d.DeleteDramImage(request); }))
        return false;
    objects_.MarkDeleted(handle);  // looked up again: the camera's events may have changed the list meanwhile
    return true;
}

// Copies the name from the cached description and cuts it to fit: a 12-character name with
// nameSize 9 gives 8 characters and the terminator at index 8. A nameSize of 0 is refused first,
// because nameSize - 1 would wrap to the largest u32.
bool COvRM5DeviceControl::GetFileName(ov::DeviceValueRecord* record, char* name, u32 nameSize) {
    if (record == nullptr || name == nullptr || nameSize == 0 || CheckedDevice(record->deviceId, __LINE__) == nullptr)
        return false;
    CacheEntry* entry = FindEntry(record->objectHandle);
    ObjectInfoRecord info{};
    if (entry == nullptr || !CopyCachedObjectInfo(*entry, info)) return Fail(kOvErrorKind_BadValue, __LINE__);
    // The device layer's name is at most its field long and need not end in a terminator.
    const std::size_t length = std::min<std::size_t>(strnlen(info.fileName, sizeof info.fileName), nameSize - 1);
    std::memcpy(name, info.fileName, length);
    name[length] = '\0';
    return true;
}

bool COvRM5DeviceControl::GetDateTime(ov::DeviceValueRecord* record, ObjectDateTime* out) {
    if (record == nullptr || out == nullptr || CheckedDevice(record->deviceId, __LINE__) == nullptr) return false;
    CacheEntry* entry = FindEntry(record->objectHandle);
    ObjectInfoRecord info{};
    // Without a cached description the call fails and out keeps its former contents.
    if (entry == nullptr || !CopyCachedObjectInfo(*entry, info)) return Fail(kOvErrorKind_BadValue, __LINE__);
    *out = ObjectDateTime{info.year, info.month, info.day, info.hour, info.minute, info.second};
    return true;
}

bool COvRM5DeviceControl::GetRecordingInfo(ov::DeviceValueRecord*) {
    return Fail(kOvErrorKind_BadValue, __LINE__);  // Camlet's cameras report no recording position
}

}  // namespace ov::curlew
