/*
 * Serves a byte count taken from the camera's object information, where the kind chosen by the
 * constructor decides both which field is used and when it is fetched. The thumbnail count is
 * fetched inside Initialize and published as current and default value. The item and data counts
 * start at 0 and are fetched by ReadFromDevice. Both paths end in ReadInfo, which dereferences the
 * control pointer that Initialize stores first.
 */
#include "framework/objectcaps/item/COvCapStoredBytes.h"

#include "framework/objectcaps/item/CameraObjectReads.h"
#include "framework/core/SourceUnits.h"

namespace ov {

COvCapItemStoredBytes::COvCapItemStoredBytes() : COvCapStoredBytes(StoredBytesOf::ItemTotal, kOvUnit_ItemCaps) {}
COvCapImageStoredBytes::COvCapImageStoredBytes() : COvCapStoredBytes(StoredBytesOf::Data, kOvUnit_ThumbnailCaps) {}
COvCapThumbnailStoredBytes::COvCapThumbnailStoredBytes()
    : COvCapStoredBytes(StoredBytesOf::Thumbnail, kOvUnit_ThumbnailCaps) {}
COvCapVideoStoredBytes::COvCapVideoStoredBytes() : COvCapStoredBytes(StoredBytesOf::Data, kOvUnit_VideoCaps) {}

bool COvCapStoredBytes::Initialize() {
    SetDescription(CapabilityDescription{14, 1, kOvTARNCapOperation_Get, 1014});
    SetCurrent(0);
    control_ = LinkDeviceControl();
    if (control_ == nullptr) return false;
    // The other kinds finish here without an event sink or an information read, so a failing
    // GetObjectInfo cannot fail their Initialize.
    if (what_ != StoredBytesOf::Thumbnail) return true;

    OvRef<IOvCapabilityManager> manager = QueryOwnerManager();
    if (!manager || !TakeEventSink(manager.get())) return false;
    u32 size = 0;
    if (!ReadInfo(&size)) return false;
    SetCurrent(size);
    SetDefault(size);
    if (!Subject().Notify(14, 0)) {
        Error().CopyFrom(&Subject());
        return false;
    }
    return true;
}

bool COvCapStoredBytes::ReadFromDevice() {
    // An object whose size really is 0 is asked for again on each call.
    if (what_ == StoredBytesOf::Thumbnail || Current() != 0) return true;
    u32 value = 0;
    if (!ReadInfo(&value)) return false;
    SetCurrent(value);
    return true;
}

bool COvCapStoredBytes::ReadInfo(u32* value) {
    OvRef<IOvIDControl> ids(QueryOwnerIds());
    if (!ids) {
        Error().Set(what_ == StoredBytesOf::Thumbnail ? kOvErrorKind_Unexpected : kOvErrorKind_OutOfMemory,
                    OV_LOC(unit_));
        return false;
    }
    ObjectInfoArea info{};
    if (!ReadCameraObjectInfo(*control_, *ids.get(), Error(), &info)) return false;
    switch (what_) {
    // For an object of 5000 bytes with a thumbnail of 300, ItemTotal gives 5300, Data 5000 and
    // Thumbnail 300.
    case StoredBytesOf::ItemTotal:
        *value = info.objectSize + info.thumbnailSize;
        break;
    case StoredBytesOf::Data:
        *value = info.objectSize;
        break;
    case StoredBytesOf::Thumbnail:
        *value = info.thumbnailSize;
        break;
    }
    return true;
}

}  // namespace ov
