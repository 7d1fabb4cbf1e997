#pragma once
// Camlet's property wrappers as data (PropertyWrapperRows.h), keyed by the framework's WrapperPosition
// and walked by the wrapper body both modules share, and the device object's accessors by id with the shape of
// what they read.
#include <cstdint>
#include <span>

#include "device/curlew/object/COvCamletDevice.h"
#include "devicecontrol/curlew/convert/Conversion.h"
#include "devicecontrol/wrappers/WrapperRow.h"

namespace ov::curlew {

enum class DeviceAccessor : std::uint8_t {
#define OV_CAMLET_ACCESSOR_ENUM(name, property, body, mode) name,
    OV_CAMLET_DEVICE_ACCESSORS(OV_CAMLET_ACCESSOR_ENUM)
#undef OV_CAMLET_ACCESSOR_ENUM
};

// What an accessor reads and writes of the record: a value with its range, a list, or a text.
enum class AccessorShape : std::uint8_t { Value, List, String };

// Camlet's rows are the shared row as it is.
using PropertyWrapperRow = WrapperRow<DeviceAccessor, convert::ConversionId>;

std::span<const PropertyWrapperRow> PropertyWrappers();
// The row of a position; null when the position holds no table-driven wrapper of Camlet's.
const PropertyWrapperRow* FindPropertyWrapper(WrapperPosition position);

AccessorShape ShapeOf(DeviceAccessor accessor);
// One call of the accessor on the device object.
bool CallAccessor(COvCamletDevice& device, DeviceAccessor accessor, DeviceValueRecord& record, std::int32_t mode);

}  // namespace ov::curlew
