#pragma once
// Camlet's property operations as data (PropertyWrapperRows.h), walked by the facade's one operation
// body, and the device object's accessors by id with the shape of what they read.
#include "device/curlew/object/COvCamletDevice.h"
#include "devicecontrol/curlew/wrappers/OperationPositions.h"
#include "devicecontrol/curlew/convert/Conversion.h"
#include <cstdint>
#include <span>

namespace ov::curlew {

enum class DeviceAccessor : std::uint8_t {
#define OV_CAMLET_ACCESSOR_ENUM(name, property, body, mode) name,
    OV_CAMLET_DEVICE_ACCESSORS(OV_CAMLET_ACCESSOR_ENUM)
#undef OV_CAMLET_ACCESSOR_ENUM
};

// What an accessor reads and writes of the record: a value with its range, a list, or a text.
enum class AccessorShape : std::uint8_t { Value, List, String };

// Get: read (mode 0), fields converted to the module's numbering; Set: write (mode 1), the value converted
// to the camera's numbering and back; Read: a read-only accessor with the record alone.
enum class OperationForm : std::uint8_t { Get, Set, Read };

struct OperationRow {
    OperationPosition position;
    const char* name;
    DeviceAccessor accessor;
    OperationForm form;
    convert::ConversionId conversion;
};

std::span<const OperationRow> OperationRows();
// The row of an interface position; null when the position is no property operation.
const OperationRow* FindOperationRow(std::uint16_t position);

AccessorShape ShapeOf(DeviceAccessor accessor);
// One call of the accessor on the device object.
bool CallAccessor(COvCamletDevice& device, DeviceAccessor accessor, DeviceValueRecord& record, std::int32_t mode);

}  // namespace ov::curlew
