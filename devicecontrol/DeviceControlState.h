#pragma once
// What every device-control instance of a module shares: the one device object, how it is made, the
// module instance handle and the two device registries. Process-wide per module file. The device object,
// the count and the registries are made, changed and freed under the module-object lock
// (framework/registry/ModuleObjectLock.h), as two hosts in one process may open and close module objects,
// list cameras and open them at once; a lookup takes it too (IsListed). `Module` names the device object's
// type and how it is made.
#include "devicecontrol/DeviceRegistry.h"
#include "framework/registry/ModuleObjectLock.h"
#include "os/CriticalSection.h"

namespace ov {

template <class Module>
struct DeviceControlState {
    typename Module::Device* device = nullptr;  // null while the device layer is closed
    // Instances that opened the device layer and have not closed it: one per open module object, as a
    // process may open the module file several times. The layer closes with the last of them.
    int openedInstances = 0;
    // What the device object is made with when Initialize finds none (the module's own by default or
    // once bound; tests hand in their own).
    typename Module::Maker maker = Module::kDefaultMaker;
    void* moduleInstance = nullptr;
    DeviceRegistryMap registry{};         // cameras of the last enumeration, not reported removed
    DeviceRegistryMap removedRegistry{};  // cameras reported removed since
};

// Whether the device layer is open and lists the camera: another host's enumeration may be rebuilding the
// list meanwhile.
template <class Module>
bool IsListed(const DeviceControlState<Module>& state, i32 deviceId) {
    os::LockGuard guard(ModuleObjectLock());
    return state.device != nullptr && state.registry.count(deviceId) != 0;
}

// Empties both registries, freeing their values.
template <class Module>
void ClearRegistries(DeviceControlState<Module>& state) {
    state.registry.clear();
    state.removedRegistry.clear();
}

}  // namespace ov
