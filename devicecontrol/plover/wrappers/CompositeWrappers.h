#pragma once
// Wrappers that are no single property access: reads composed of several device reads under one hold
// of the lock, and the preset-name selectors. Each checks the registry first (kind 3, no device call), and
// takes the device's error of a failed read before it lets the lock go.
#include <cstdint>

#include "contracts/DeviceRequestRecords.h"
#include "devicecontrol/plover/wrappers/PropertyWrapperTable.h"
#include "devicecontrol/plover/wrappers/WrapperDevicePort.h"

namespace ov {

// Flash unit status 0 (none), 1/2 or 4/5 by the two status properties; range 0 to 5.
bool GetExternalFlashStatus(WrapperDevicePort& port, DeviceValueRecord& record);
// Flash unit kind: 3 without a unit, else the unit's kind 0, 4 or 2; any other kind fails with kind 3.
bool GetExternalFlashSort(WrapperDevicePort& port, DeviceValueRecord& record);
// The new-type flash mode list, or the single mode 8 when no such unit is attached.
bool GetExternalNewTypeFlashMode(WrapperDevicePort& port, DeviceValueRecord& record);
// 0x10000 / 0x20000 by the device status for a lens that reports 1, else 0x30000.
bool GetLensStatus(WrapperDevicePort& port, DeviceValueRecord& record);
// Minimum, maximum and current focal length; the default is left alone.
bool GetFocalLength(WrapperDevicePort& port, DeviceValueRecord& record);
// Minimum and maximum of the lens's largest aperture; the value becomes 0.
bool GetLensMaxAperture(WrapperDevicePort& port, DeviceValueRecord& record);

enum class PresetFamily : std::uint8_t { Still, Movie };
// Preset 1 to 6 picks the name accessor; any other number calls nothing and answers true.
bool AccessPresetName(WrapperDevicePort& port, PresetFamily family, WrapperDirection direction,
                      DeviceValueRecord& record, std::uint32_t preset);

}  // namespace ov
