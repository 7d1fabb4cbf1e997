/*
 * Reads the date of a camera object once and keeps it in the host's record format. Initialize has
 * to succeed first, because ReadFromDevice uses the device control it stores without a further
 * check.
 */
#include "framework/objectcaps/item/COvCapDateTime.h"

#include <cstring>

#include "framework/objectcaps/item/CameraObjectReads.h"
#include "framework/core/SourceUnits.h"

namespace ov {

bool COvCapDateTime::Initialize() {
    Value().year = 0;
    SetDescription(CapabilityDescription{13, 1, kOvTARNCapOperation_Get, 1013});
    control_ = LinkDeviceControl();
    return control_ != nullptr;
}

bool COvCapDateTime::ReadFromDevice() {
    if (Value().year != 0) return true;
    OvRef<IOvIDControl> ids(QueryOwnerIds());
    if (!ids) {
        Error().Set(kOvErrorKind_OutOfMemory, OV_LOC(kOvUnit_ItemCaps));
        return false;
    }
    DeviceValueRecord record = CameraObjectRecord(*ids.get());
    // Filled as a local, so a failed read leaves the year at 0 and the next call asks again.
    ObjectDateTime date{};
    if (!control_->GetDateTime(&record, &date)) {
        Error().CopyFrom(control_);
        return false;
    }
    TARNDateTimeRecord& value = Value();
    // A year other than 0 also marks the record as read. Months shift down by one: 1 becomes 0 and
    // 12 becomes 11.
    value.year = date.year;
    // The camera counts months 1 to 12; a month of 0 from a malformed answer stays January.
    value.month = static_cast<u16>(date.month == 0 ? 0 : date.month - 1);
    value.day = date.day;
    value.hour = date.hour;
    value.minute = date.minute;
    value.second = date.second;
    std::memset(value.reserved, 0, sizeof value.reserved);
    return true;
}

}  // namespace ov
