#pragma once
// What every device-control instance of Camlet shares: the one device object, the entry it is made
// on, the module instance handle and the two device registries. Process-wide per module file; touched
// on the host's thread only, without a lock.
#include "device/curlew/object/COvCamletDevice.h"
#include "devicecontrol/DeviceRegistry.h"

namespace ov::camlet {

struct DeviceControlState {
    COvCamletDevice* device = nullptr;  // null while the device layer is closed
    OvDevCtrlEntryProc entry = nullptr;  // the module's OvDevCtrlEntry (tests hand in their own)
    void* moduleInstance = nullptr;
    DeviceRegistryMap registry;         // cameras of the last enumeration, not reported removed
    DeviceRegistryMap removedRegistry;  // cameras reported removed since
};

DeviceControlState& SharedDeviceControlState();

// The entry the device object is made on; the module file binds its own export.
void BindDeviceEntry(OvDevCtrlEntryProc entry);

// Empties both registries, freeing their values.
void ClearDeviceRegistries();

}  // namespace ov::camlet
