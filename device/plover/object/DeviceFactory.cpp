// The module's device object: bound to the module's own device-control entry and layer state.
#include "device/plover/object/IOvDevice.h"

extern "C" std::uint32_t OvDevCtrlEntry(std::uint32_t command, void* record);

namespace ov {

namespace {
DeviceLayerState& ModuleDeviceLayer() {
    static DeviceLayerState layer;
    return layer;
}
}  // namespace

i32 CreateDevice(IOvDevice** device) { return CreateDevice(device, &OvDevCtrlEntry, ModuleDeviceLayer()); }

}  // namespace ov
