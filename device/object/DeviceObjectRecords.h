#pragma once
// What the device object keeps per open session and per listed device.
#include "base/OvTypes.h"

#include <string>

namespace ov {

struct SessionRecord {
    u8 open = 1;          // 0 once the camera session was aborted
    i32 statusFlags = 0;  // the camera status, read at open and kept current by its changes
    i32 openCount = 1;    // opens not yet matched by a close
    i32 deviceId = 0;
    i32 sessionHandle = 0;  // what the open-session command returned; goes into every request
};

inline constexpr char kOvDeviceVendor[] = "ORVEL";
inline constexpr i32 kOvDeviceKind = 4;

struct DeviceRecord {
    std::string vendor = kOvDeviceVendor;
    std::string name;  // the first identity text of the device
    std::string third;
    i32 deviceId = 0;
    i32 kind = kOvDeviceKind;
};

}  // namespace ov
