/*
 * Expands the macro lists into two constant tables: the device object's accessors, indexed by
 * DeviceAccessor, and the wrapper rows, looked up by position. A row found by position names its
 * accessor, and that id then selects the member function to call and the shape of its record.
 */
#include "devicecontrol/curlew/wrappers/PropertyWrapperTable.h"
#include "devicecontrol/curlew/wrappers/PropertyWrapperRows.h"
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

// The enum DeviceAccessor expands from the same list, so an entry's index equals its enumerator
// and both move together when the list changes.
constexpr AccessorRow kAccessors[] = {
#define OV_CAMLET_ACCESSOR_ROW(name, property, body, mode) {&COvCamletDevice::name, kShape_##body},
    OV_CAMLET_DEVICE_ACCESSORS(OV_CAMLET_ACCESSOR_ROW)
#undef OV_CAMLET_ACCESSOR_ROW
};

constexpr PropertyWrapperRow kRows[] = {
#define OV_CAMLET_WRAPPER_ROW(wrapper, accessor, direction, conversion)                        \
    {WrapperPosition::wrapper, #wrapper, WrapperDirection::direction, DeviceAccessor::accessor, \
     convert::ConversionId::conversion},
    OV_CAMLET_WRAPPER_ROWS(OV_CAMLET_WRAPPER_ROW)
#undef OV_CAMLET_WRAPPER_ROW
};

static_assert(RowsAscend<PropertyWrapperRow>(kRows), "wrapper rows in position order, each position once");

}  // namespace

std::span<const PropertyWrapperRow> PropertyWrappers() { return kRows; }

const PropertyWrapperRow* FindPropertyWrapper(WrapperPosition position) {
    return FindWrapperRow<PropertyWrapperRow>(kRows, position);
}

AccessorShape ShapeOf(DeviceAccessor accessor) { return kAccessors[static_cast<std::size_t>(accessor)].shape; }

bool CallAccessor(COvCamletDevice& device, DeviceAccessor accessor, DeviceValueRecord& record, std::int32_t mode) {
    // The index is not checked, so the accessor must be a real enumerator. The outer parentheses
    // are needed because a call binds tighter than the member pointer operator.
    return (device.*kAccessors[static_cast<std::size_t>(accessor)].call)(record, mode);
}

}  // namespace ov::curlew
