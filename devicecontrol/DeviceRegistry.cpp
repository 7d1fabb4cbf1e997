/*
 * Adds cameras to a registry and moves them between two; a value object that cannot be allocated
 * is answered with false.
 */
#include "devicecontrol/DeviceRegistry.h"

#include <new>

namespace ov {

bool RegisterDevice(DeviceRegistryMap& registry, i32 deviceId, const char* name) {
    auto data = std::unique_ptr<COvDeviceData>(new (std::nothrow) COvDeviceData());
    if (!data) return false;
    if (name != nullptr) data->name = name;
    return registry.emplace(deviceId, std::move(data)).second;
}

bool MoveToRemoved(DeviceRegistryMap& registry, DeviceRegistryMap& removed, i32 deviceId) {
    auto known = registry.find(deviceId);
    if (known == registry.end()) return true;
    auto copy = std::unique_ptr<COvDeviceData>(new (std::nothrow) COvDeviceData());
    if (!copy) return false;
    copy->name = known->second->name;
    // The listed entry goes only once its copy is in, so an id already in removed gives false and
    // stays listed.
    if (!removed.emplace(deviceId, std::move(copy)).second) return false;
    registry.erase(known);
    return true;
}

}  // namespace ov
