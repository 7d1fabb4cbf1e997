#pragma once
// The device control's property wrappers as data: one row per get or set operation of the interface,
// walked by the wrapper body both modules share (PropertyWrapper.h). Operations that are no plain property access (composite
// reads, preset-name selectors) are functions of their own (CompositeWrappers.h).
#include <cstddef>
#include <cstdint>

#include "device/plover/object/PropertyAccessorTable.h"
#include "devicecontrol/convert/Conversion.h"
#include "devicecontrol/wrappers/WrapperRow.h"

namespace ov {

// What happens to a read list after its conversion.
enum class ListAfter : std::uint8_t {
    None,
    Reverse,      // the value delivered first ends last
    SingleEntry,  // a list of one entry: default and entry become the current value
};

enum class WrapperKind : std::uint8_t {
    Template,    // the device id is the record's first field
    IdArgument,  // the device id comes as an argument; the record goes to the device unchanged
};

// The shared row (position, name, direction, accessor, conversion) and what CamletB's rows add.
struct PropertyWrapperRow : WrapperRow<DeviceAccessor, convert::ConversionId> {
    device::prop::PropertyIndex propertyIndex;  // the accessor's property, for cross-checks
    ListAfter listAfter;
    WrapperKind kind;
};

inline constexpr std::size_t kPropertyWrapperCount = 416;
extern const PropertyWrapperRow kPropertyWrappers[kPropertyWrapperCount];

// Row of an interface slot; null when the slot holds no table-driven wrapper.
const PropertyWrapperRow* FindPropertyWrapper(std::uint16_t slot);

}  // namespace ov
