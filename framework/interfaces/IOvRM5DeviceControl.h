#pragma once
// Interface 0x1700: the device-control facade. Only the operations that the object model calls are
// declared here; the facade adds the rest.
#include "framework/interfaces/IOvUnknown.h"

namespace ov {

struct IOvRM5DeviceControl : IOvUnknown {
    // Stores the module instance handle that the device layer is opened with.
    virtual void SetInstanceHandle(void* moduleInstance) = 0;
    // Closes the camera session of a lost camera, moves it to the removed registry and announces
    // the removal of its source to the host.
    virtual bool DeviceRemoved(i32 deviceId) = 0;
};

}  // namespace ov
