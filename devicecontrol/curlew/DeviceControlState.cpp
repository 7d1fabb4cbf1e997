/*
 * Keeps the shared device-control state in a function-local static, built on first use, which
 * binding the entry and clearing the registries both reach through one accessor.
 */
#include "devicecontrol/curlew/DeviceControlState.h"

namespace ov::camlet {

DeviceControlState& SharedDeviceControlState() {
    static DeviceControlState state;
    return state;
}

void BindDeviceEntry(OvDevCtrlEntryProc entry) { SharedDeviceControlState().entry = entry; }

void ClearDeviceRegistries() {
    DeviceControlState& state = SharedDeviceControlState();
    state.registry.clear();
    state.removedRegistry.clear();
}

}  // namespace ov::camlet
