#pragma once
// CamletB's side of the device control's core: its device object (IOvDevice, which tests fake), how it
// is made, its cache entry and pending object, and its session calls.
#include "device/plover/object/IOvDevice.h"
#include "device/plover/object/ObjectCacheEntry.h"
#include "devicecontrol/DeviceControlState.h"

namespace ov {

// Makes the device object when Initialize finds none (the module's own by default; tests swap it).
using DeviceObjectFactory = i32 (*)(IOvDevice** device);

struct PloverControl {
    using Device = IOvDevice;
    using CacheEntry = ObjectCacheEntry;
    using Pending = PendingObject;
    using Maker = DeviceObjectFactory;

    static i32 MakeModuleDevice(IOvDevice** device) { return CreateDevice(device); }
    static constexpr Maker kDefaultMaker = &MakeModuleDevice;
    static i32 MakeDevice(Maker maker, IOvDevice** device) { return maker(device); }
    // Without a mediator the instance still works; the carrier tells why none was found.
    static constexpr bool kMediatorRequired = false;

    static DeviceControlState<PloverControl>& State();
    static bool OpenSession(IOvDevice& device, i32 deviceId, i32* flags) {
        return device.OpenSession(deviceId, flags, 0);
    }
    static bool CloseSession(IOvDevice& device, i32 deviceId) { return device.CloseSession(deviceId, 0); }
    static void BeforeTerminate(IOvDevice&) {}
};

using PloverControlState = DeviceControlState<PloverControl>;

PloverControlState& SharedDeviceControlState();

// Empties both registries, freeing their values.
void ClearDeviceRegistries();

}  // namespace ov
