#pragma once
// One line of the module's debug output when a source's open of a camera fails before the device object
// opens a session: what the device control found of the camera, what the registries list, and the device
// object's session records. A lost camera's next run then says why.
#include <string>

#include "base/OvTypes.h"
#include "devicecontrol/DeviceRegistry.h"

namespace ov {

void ReportOpenRefused(const char* module, i32 deviceId, const char* found, const DeviceRegistryMap& listed,
                       const DeviceRegistryMap& removed, const std::string& records);

}  // namespace ov
