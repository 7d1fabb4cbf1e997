// CamletB's device control: its class-table constructor and its device errors (the lifecycle,
// registries and removal are the core's, DeviceControlCoreBodies.h).
#include "devicecontrol/plover/COvRM5DeviceControl.h"

#include <new>

namespace ov {

IOvUnknown* CreateDeviceControl() {
    return static_cast<IOvRM5DeviceControl*>(new (std::nothrow) COvRM5DeviceControl());
}

bool COvRM5DeviceControl::FetchDeviceErrorForDevice(i32) { return FetchDeviceError(); }

}  // namespace ov
