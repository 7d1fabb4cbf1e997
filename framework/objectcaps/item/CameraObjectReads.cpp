/*
 * Fills a zeroed request record with the five ids that name an object, then uses it to fetch that
 * object's information through the device control.
 */
#include "framework/objectcaps/item/CameraObjectReads.h"

#include <cstring>

namespace ov {

DeviceValueRecord CameraObjectRecord(IOvIDControl& ids) {
    DeviceValueRecord record{};
    record.deviceId = static_cast<i32>(ids.GetSourceId());
    record.thirdId = ids.GetThirdId();
    record.objectHandle = ids.GetItemId();
    record.dataObjectId = ids.GetDataObjectId();
    record.objectKind = static_cast<i32>(ids.GetKind());
    return record;
}

bool ReadCameraObjectInfo(IOvRM5DeviceControl& control, IOvIDControl& ids, COvError& error, ObjectInfoArea* info) {
    DeviceValueRecord record = CameraObjectRecord(ids);
    if (!control.GetObjectInfo(&record)) {
        error.CopyFrom(&control);
        return false;
    }
    // Runs only after a successful call, so a failed read leaves the caller's area as it was.
    std::memcpy(info, &record.value, sizeof *info);
    return true;
}

}  // namespace ov
