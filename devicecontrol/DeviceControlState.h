#pragma once
// What every device-control instance of the module shares: the one device object, the module
// instance handle and the two device registries. Touched on the host's thread only, without a lock.
#include "device/plover/object/IOvDevice.h"
#include "devicecontrol/DeviceRegistry.h"

namespace ov {

// Makes the device object when Initialize finds none (the module's own by default; tests swap it).
using DeviceObjectFactory = i32 (*)(IOvDevice** device);

struct DeviceControlState {
    IOvDevice* device = nullptr;  // null while the device layer is closed
    void* moduleInstance = nullptr;
    DeviceRegistryMap registry{};         // cameras of the last enumeration, not reported removed
    DeviceRegistryMap removedRegistry{};  // cameras reported removed since
    DeviceObjectFactory createDevice = nullptr;
};

DeviceControlState& SharedDeviceControlState();

// Empties both registries, freeing their values.
void ClearDeviceRegistries();

}  // namespace ov
