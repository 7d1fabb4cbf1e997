/*
 * Holds the one shared state, built on first use with CreateModuleDevice as the way to make the
 * device, and empties its two registries together.
 */
#include "devicecontrol/DeviceControlState.h"

namespace ov {

namespace {
i32 CreateModuleDevice(IOvDevice** device) { return CreateDevice(device); }
}  // namespace

DeviceControlState& SharedDeviceControlState() {
    static DeviceControlState state{.createDevice = &CreateModuleDevice};
    return state;
}

void ClearDeviceRegistries() {
    DeviceControlState& state = SharedDeviceControlState();
    state.registry.clear();
    state.removedRegistry.clear();
}

}  // namespace ov
