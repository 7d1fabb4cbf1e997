#pragma once
// What the device object keeps per open session.
#include "base/OvTypes.h"

namespace ov {

struct SessionRecord {
    u8 open = 1;          // 0 once the camera session was aborted
    i32 statusFlags = 0;  // the camera status, read at open and kept current by its changes
    i32 openCount = 1;    // opens not yet matched by a close
    i32 deviceId = 0;
    i32 sessionHandle = 0;  // what the open-session command returned; goes into every request
    i32 modelFlags = 0;     // what the open-session command reported of the camera
    u32 serial = 0;         // this record's own, among every record of the device object
};

}  // namespace ov
