#pragma once
// What every device-control instance of a module shares: the one device object, how it is made, the
// module instance handle and the two device registries. Process-wide per module file. The device object
// and the count are made, changed and freed under the module-object lock
// (framework/registry/ModuleObjectLock.h), as two hosts in one process may open and close module objects
// at once; the registries take no lock. `Module` names the device object's type and how it is made.
#include "devicecontrol/DeviceRegistry.h"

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

// Empties both registries, freeing their values.
template <class Module>
void ClearRegistries(DeviceControlState<Module>& state) {
    state.registry.clear();
    state.removedRegistry.clear();
}

}  // namespace ov
