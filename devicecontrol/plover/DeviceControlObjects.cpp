// The object cache, pending objects, thumbnails and data reads of the device control.
#include <algorithm>
#include <cstring>
#include <new>

#include "contracts/ErrorKinds.h"
#include "devicecontrol/plover/COvRM5DeviceControl.h"

namespace ov {

namespace {
// Keeps a per-handle cache of camera objects and answers queries from it. CacheObjectInfo fills an
// entry from the device. ReadThumbnail, GetRecordingInfo, GetFileName and GetDateTime look that
// entry up by handle and fail with a bad-value error when there is none, so an object has to be
// cached before it can be queried. Aborting or ending a transfer and deleting an image go to the
// device instead. A false result follows either an error set here or one fetched from the device.
// Object kinds 5 and 6 count as movies, which need a second device call while being cached.
bool IsMovieKind(i32 objectKind) { return objectKind == 5 || objectKind == 6; }
}  // namespace

bool COvRM5DeviceControl::CacheObjectInfo(const ObjectIdTriple& ids) {
    const i32 deviceId = static_cast<i32>(ids.deviceId);
    ControlLockScope scope(lock_);  // from the device check to the last device call and its error
    IOvDevice* device = CheckedDevice(deviceId, __LINE__);
    if (device == nullptr) return false;
    // A handle that is already cached is refused before the device is asked for anything, so the
    // existing entry and any thumbnail it holds are not replaced.
    if (cache_.count(ids.handle) != 0) return Fail(kOvErrorKind_BadValue, __LINE__);

    DeviceValueRecord request{};
    request.deviceId = deviceId;
    request.thirdId = ids.thirdId;
    request.objectHandle = ids.handle;
    const auto info = ReadObjectInfo(*device, request);
    if (!info) return false;
    // For movies the recording position, count and total size come from a separate device entry
    // and overwrite what the first read left in these fields. GetRecordingInfo later returns them
    // from the cache.
    if (IsMovieKind(info->kind)) {
        HandleEntryRecord entry{};
        if (!device->TakeDeferredObjectEntry(request, entry)) return FetchDeviceError();
        info->recordingPosition = entry.position;
        info->recordingCount = entry.count;
        info->recordingTotalSize = entry.totalSize;
    }
    // The entry enters the map only after every device call has succeeded, so a failure on the way
    // leaves no half-filled object under the handle.
    auto cached = NewCacheEntry(*info);
    if (!cached) return false;
    cache_.emplace(ids.handle, std::move(cached));
    return true;
}

bool COvRM5DeviceControl::ReadThumbnail(DataReadRequest* request) {
    if (request == nullptr) return Fail(kOvErrorKind_BadValue, __LINE__);
    ControlLockScope scope(lock_);  // from the device check to the device call and its error
    IOvDevice* device = CheckedDevice(static_cast<i32>(request->sourceId), __LINE__);
    if (device == nullptr) return false;
    CacheEntry* entry = FindEntry(request->objectHandle);
    if (entry == nullptr) return Fail(kOvErrorKind_BadValue, __LINE__);
    // Both copies below move a whole thumbnail: the caller's buffer must hold one.
    if (request->buffer == nullptr || request->size < static_cast<u32>(kOvThumbnailSize))
        return Fail(kOvErrorKind_BadValue, __LINE__);

    auto* buffer = static_cast<u8*>(request->buffer);
    // Only a thumbnail request can be served from the cache; another request type goes on to the
    // device even when a thumbnail is held.
    if (request->requestType == kOvObjectData_Thumbnail && entry->thumbnail) {
        CopyCachedThumbnail(*entry, buffer, 0);
        // On entry the size is the capacity of the caller's buffer, on return the number of bytes
        // written, so a larger buffer gets its size cut down to one thumbnail.
        request->size = static_cast<u32>(kOvThumbnailSize);
        return true;
    }
    // The device works on the caller's own request, so the size tested after this call is the one
    // the device left there, not the capacity checked above.
    if (!device->ReadObjectData(*request)) return FetchDeviceError();
    // Only a whole thumbnail that the device delivered is kept.
    if (request->requestType != kOvObjectData_Thumbnail || request->size < static_cast<u32>(kOvThumbnailSize) ||
        !StoreCachedThumbnail(*entry, buffer, 0))
        return Fail(kOvErrorKind_BadValue, __LINE__);
    return true;
}

bool COvRM5DeviceControl::KeepThumbnail(CacheEntry& entry, const u8* thumbnail) {
    // Fail runs only when the store is refused. The thumbnail must point to a whole one, as no
    // length is passed along.
    return StoreCachedThumbnail(entry, thumbnail, 0) || Fail(kOvErrorKind_BadValue, __LINE__);
}

// An abort is sent as another ReadObjectData call with the request type replaced. The caller's
// request keeps the new type afterwards, so it must be set again before the record is reused for a
// read.
bool COvRM5DeviceControl::AbortDataRead(DataReadRequest* request) {
    if (request == nullptr) return Fail(kOvErrorKind_BadValue, __LINE__);
    return CallDevice(static_cast<i32>(request->sourceId), __LINE__, [&](IOvDevice& d) {
        request->requestType = kOvObjectData_AbortTransfer;
        return d.ReadObjectData(*request);
    });
}

// Works like AbortDataRead but with the drop type, and it overwrites the caller's request type in
// the same way.
bool COvRM5DeviceControl::EndDataRead(DataReadRequest* request) {
    if (request == nullptr) return Fail(kOvErrorKind_BadValue, __LINE__);
    return CallDevice(static_cast<i32>(request->sourceId), __LINE__, [&](IOvDevice& d) {
        request->requestType = kOvObjectData_DropTransfer;
        return d.ReadObjectData(*request);
    });
}

bool COvRM5DeviceControl::DeleteDramImage(DeviceValueRecord* record) {
    if (!IsObjectAvailable(record)) return false;
    const bool ok = CallDevice(record->deviceId, __LINE__, [&](IOvDevice& d) {
        return d.RunCameraCommand(CameraCommand::DeleteDramImage, *record);
    });
    // The object is marked only once the camera has accepted the deletion; after a refusal it
    // stays as it was. The handle is taken from param1 here, not from objectHandle as in the cache
    // queries below.
    if (ok) objects_.MarkDeleted(static_cast<u32>(record->param1));  // the camera's events may have dropped it
    return ok;
}

bool COvRM5DeviceControl::GetRecordingInfo(DeviceValueRecord* record) {
    // The device is only checked, not asked: the answer comes wholly from the cache entry.
    if (record == nullptr || CheckedDevice(record->deviceId, __LINE__) == nullptr) return false;
    CacheEntry* entry = FindEntry(record->objectHandle);
    ObjectInfoRecord info{};
    if (entry == nullptr || !CopyCachedObjectInfo(*entry, info)) return Fail(kOvErrorKind_BadValue, __LINE__);
    RecordingInfoArea area{info.recordingPosition, info.recordingCount, info.recordingTotalSize};
    // The three values are copied as raw bytes starting at the record's value field, so the member
    // order of RecordingInfoArea is the layout the caller reads.
    std::memcpy(&record->value, &area, sizeof area);
    return true;
}

bool COvRM5DeviceControl::GetFileName(DeviceValueRecord* record, char* name, u32 nameSize) {
    if (record == nullptr || CheckedDevice(record->deviceId, __LINE__) == nullptr) return false;
    CacheEntry* entry = FindEntry(record->objectHandle);
    // A size of 0 must be refused here, because nameSize - 1 below would wrap round to the largest
    // u32 and lift the limit on the copy.
    if (entry == nullptr || !entry->info || name == nullptr || nameSize == 0)
        return Fail(kOvErrorKind_BadValue, __LINE__);
    const char* source = entry->info->fileName;
    // The length is bounded by the array, so a name that fills it without a terminator is not read
    // past its end.
    const std::size_t length = strnlen(source, sizeof entry->info->fileName);
    // One byte is kept for the terminator and a longer name is cut without an error. With nameSize
    // 8, the 12 characters of "IMG_0001.JPG" give min(12, 7) = 7, so the caller gets "IMG_000".
    const std::size_t copied = std::min<std::size_t>(length, nameSize - 1);
    std::memcpy(name, source, copied);
    name[copied] = '\0';
    return true;
}

bool COvRM5DeviceControl::GetDateTime(DeviceValueRecord* record, ObjectDateTime* out) {
    if (record == nullptr || CheckedDevice(record->deviceId, __LINE__) == nullptr) return false;
    CacheEntry* entry = FindEntry(record->objectHandle);
    // The order matters: the entry and the output pointer are tested before the copy dereferences
    // them.
    if (entry == nullptr || out == nullptr || !CopyCachedObjectDate(*entry, *out))
        return Fail(kOvErrorKind_BadValue, __LINE__);
    return true;
}

}  // namespace ov
