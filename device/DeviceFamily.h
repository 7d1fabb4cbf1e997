#pragma once
// What sets one module's camera family apart for the device-layer parts both modules share: which of
// the transport's devices it keeps, and which devices the system's scans and removal queries count as
// its cameras. Each module hands its own table to its transport binding and its watcher.
#include <string>

namespace ov::device {

class DriverWrapper;
class DeviceWatcher;

struct DeviceFamily {
    // Fills the binding's device table with the transport's devices of the family (the device list calls
    // it when the watcher asks for a new enumeration).
    void (*enumerateDriverDevices)(DriverWrapper& driver, DeviceWatcher& watcher);
    // A present device's first hardware id, upper-cased, names a camera of the family.
    bool (*isSupportedHardwareId)(const std::string& upperHardwareId);
    // The hardware key of a device the system asks to remove, upper-cased and holding the maker's name,
    // names a camera of the family (the removal is then refused).
    bool (*isRemovalKey)(const std::string& upperHardwareKey);
};

// CamletB's cameras: the family a binding or watcher serves unless given another (defined with CamletB's
// own layer, so a module that names no family of its own does not link).
const DeviceFamily& PloverDevices();

}  // namespace ov::device
