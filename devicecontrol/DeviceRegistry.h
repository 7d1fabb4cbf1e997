#pragma once
// The registries of connected cameras that every device-control instance of a module shares: the
// cameras of the last enumeration and those reported removed since. Each module keeps its own pair
// (process-wide per module file); the shape and the bookkeeping are the same for both modules.
#include <map>
#include <memory>
#include <string>

#include "base/OvTypes.h"

namespace ov {

// The value kept per device id; only the presence of the id is consulted.
struct COvDeviceData {
    std::string name;
    u8 flag = 0;
    u32 value = 0;
};

using DeviceRegistryMap = std::map<i32, std::unique_ptr<COvDeviceData>>;

// Records one listed camera; false when out of memory or already there.
bool RegisterDevice(DeviceRegistryMap& registry, i32 deviceId, const char* name);

// Moves a listed camera to the removed registry (nothing when it is not listed); false when out of memory.
bool MoveToRemoved(DeviceRegistryMap& registry, DeviceRegistryMap& removed, i32 deviceId);

}  // namespace ov
