#pragma once
// Camlet's wrappers that are no single property access: reads composed of several device reads, each
// run by the facade under one hold of its lock after the device check (the facade's CallDevice). They
// read into the host's record; a failed device read ends the read at once.
#include "contracts/DeviceRequestRecords.h"
#include "device/curlew/object/COvCamletDevice.h"

namespace ov::curlew {

// How a composite read ended: a failed device read takes the device's error; a value without a module
// value fails with kind 3.
enum class CompositeRead : std::uint8_t { Done, DeviceFailed, BadValue };

// Flash unit status 0 (none), 1/2 (unit ready; 3 when the device status says so) or 4/5; range 0 to 5.
CompositeRead GetExternalFlashStatus(COvCamletDevice& device, ov::DeviceValueRecord& record);
// The new-type flash mode and its range in module numbering, or the single mode 8 when no such unit is
// attached.
CompositeRead GetExternalNewTypeFlashMode(COvCamletDevice& device, ov::DeviceValueRecord& record);
// 2 without a built-in flash, else 1 or 0 by its second status; only the value is rewritten.
CompositeRead GetInternalFlashStatus(COvCamletDevice& device, ov::DeviceValueRecord& record);
// 0x10000 / 0x20000 by the device status for a lens that reports 1, else 0x30000.
CompositeRead GetLensStatus(COvCamletDevice& device, ov::DeviceValueRecord& record);
// Minimum, maximum and current focal length; the default is left alone.
CompositeRead GetFocalLength(COvCamletDevice& device, ov::DeviceValueRecord& record);
// Minimum and maximum of the lens's largest aperture; the value becomes 0.
CompositeRead GetLensMaxAperture(COvCamletDevice& device, ov::DeviceValueRecord& record);
// Flash unit kind: 3 without a unit, else the unit's kind in module numbering; an unknown kind is a bad
// value.
CompositeRead GetExternalFlashSort(COvCamletDevice& device, ov::DeviceValueRecord& record);

}  // namespace ov::curlew
