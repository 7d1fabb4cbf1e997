// Camlet's device control: its class-table constructor (the lifecycle, registries, sessions and
// removal are the core's, DeviceControlCoreBodies.h).
#include "devicecontrol/curlew/COvRM5DeviceControl.h"

#include <new>

namespace ov::curlew {

IOvUnknown* CreateDeviceControl() {
    return static_cast<IOvRM5DeviceControl*>(new (std::nothrow) COvRM5DeviceControl());
}

}  // namespace ov::curlew
