#pragma once
// Reading and writing one camera property (device-control command 10, also used by the event poll).
#include "device/plover/property/PropertySession.h"
#include "device/plover/records/DevCtrlRecords.h"

namespace ov::device {

// Gets (mode 0) or sets (any other mode) the property the record names. `session` is the open
// camera session, null when none is open. Returns 0 or the failure word; a transaction's failure
// word is returned as it is.
DeviceControlResult AccessDeviceProperty(PropertyRequestRecord& request, PropertySession* session);

}  // namespace ov::device
