#pragma once
// Camlet's camera family as the shared transport binding and watcher see it (device/DeviceFamily.h).
#include "device/DeviceFamily.h"

namespace ov::curlew {

const device::DeviceFamily& CurlewDevices();

// Fills the binding's device table with the transport's cameras of the family: each device whose first
// identity text, cut at its first blank, is one of the four model texts (stored so cut). The device
// count starts at the transport's count and loses each device whose information was read and refused;
// a device whose information cannot be asked for at all stays counted though not in the table.
void EnumerateDriverDevices(device::DriverWrapper& driver, device::DeviceWatcher& watcher);

}  // namespace ov::curlew
