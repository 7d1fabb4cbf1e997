#pragma once
// CamletB's property wrapper rows on the shared wrapper body: registry check (kind 3, no lock, no device call),
// the value toward the device for a set, one device call under the instance lock, the device error on
// failure, then the value (set) or the read fields (get) back toward the module.
#include <cstdint>

#include "contracts/DeviceRequestRecords.h"
#include "devicecontrol/plover/wrappers/PropertyWrapperTable.h"
#include "devicecontrol/plover/wrappers/WrapperDevicePort.h"

namespace ov {

// The device id is the record's first field.
bool RunPropertyWrapper(WrapperDevicePort& port, const PropertyWrapperRow& row, DeviceValueRecord& record);
// The device id is looked up as given; the record goes to the device unchanged.
bool RunPropertyWrapper(WrapperDevicePort& port, const PropertyWrapperRow& row, std::int32_t deviceId,
                        DeviceValueRecord& record);

}  // namespace ov
