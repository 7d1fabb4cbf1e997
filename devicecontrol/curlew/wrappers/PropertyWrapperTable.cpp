#include "devicecontrol/curlew/wrappers/PropertyWrapperTable.h"
#include "devicecontrol/curlew/wrappers/PropertyWrapperRows.h"
#include <algorithm>
#include <iterator>

namespace ov::curlew {

namespace {

using Accessor = bool (COvCamletDevice::*)(DeviceValueRecord&, std::int32_t);
struct AccessorRow {
    Accessor call;
    AccessorShape shape;
};

// The composites read a value like any value property.
constexpr AccessorShape kShape_Value = AccessorShape::Value, kShape_Composite = AccessorShape::Value,
                        kShape_List = AccessorShape::List, kShape_String = AccessorShape::String;

constexpr AccessorRow kAccessors[] = {
#define OV_CAMLET_ACCESSOR_ROW(name, property, body, mode) {&COvCamletDevice::name, kShape_##body},
    OV_CAMLET_DEVICE_ACCESSORS(OV_CAMLET_ACCESSOR_ROW)
#undef OV_CAMLET_ACCESSOR_ROW
};

constexpr OperationRow kRows[] = {
#define OV_CAMLET_OPERATION_ROW(operation, accessor, form, conversion)                           \
    {OperationPosition::operation, #operation, DeviceAccessor::accessor, OperationForm::form, \
     convert::ConversionId::conversion},
    OV_CAMLET_OPERATION_ROWS(OV_CAMLET_OPERATION_ROW)
#undef OV_CAMLET_OPERATION_ROW
};

constexpr bool RowsAscend() {
    for (std::size_t i = 1; i < std::size(kRows); ++i)
        if (kRows[i - 1].position >= kRows[i].position) return false;
    return true;
}
static_assert(RowsAscend(), "operation rows in interface order, each position once");

}  // namespace

std::span<const OperationRow> OperationRows() { return kRows; }

const OperationRow* FindOperationRow(std::uint16_t position) {
    const OperationRow* end = std::end(kRows);
    const OperationRow* row = std::lower_bound(std::begin(kRows), end, position, [](const OperationRow& r, std::uint16_t p) {
        return static_cast<std::uint16_t>(r.position) < p;
    });
    return row != end && static_cast<std::uint16_t>(row->position) == position ? row : nullptr;
}

AccessorShape ShapeOf(DeviceAccessor accessor) { return kAccessors[static_cast<std::size_t>(accessor)].shape; }

bool CallAccessor(COvCamletDevice& device, DeviceAccessor accessor, DeviceValueRecord& record, std::int32_t mode) {
    return (device.*kAccessors[static_cast<std::size_t>(accessor)].call)(record, mode);
}

}  // namespace ov::curlew
