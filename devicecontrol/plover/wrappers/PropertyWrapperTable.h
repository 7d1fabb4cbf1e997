#pragma once
// The device control's property wrappers as data: one row per get or set operation of the interface,
// walked by one body (PropertyWrapper.h). Operations that are no plain property access (composite
// reads, preset-name selectors) are functions of their own (CompositeWrappers.h).
#include <cstddef>
#include <cstdint>

#include "device/plover/object/PropertyAccessorTable.h"
#include "framework/interfaces/DeviceControlPositions.h"
#include "devicecontrol/convert/Conversion.h"
#include "devicecontrol/wrappers/WrapperDirection.h"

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

struct PropertyWrapperRow {
    std::uint16_t slot;  // position in the device control's interface (a WrapperPosition)
    const char* name;    // the position's name
    WrapperDirection direction;
    DeviceAccessor accessor;
    device::prop::PropertyIndex propertyIndex;  // the accessor's property, for cross-checks
    std::uint8_t mode;                          // 0 read, 1 write
    convert::ConversionId conversion;
    ListAfter listAfter;
    WrapperKind kind;
};

inline constexpr std::size_t kPropertyWrapperCount = 416;
extern const PropertyWrapperRow kPropertyWrappers[kPropertyWrapperCount];

// Row of an interface slot; null when the slot holds no table-driven wrapper.
const PropertyWrapperRow* FindPropertyWrapper(std::uint16_t slot);

}  // namespace ov
