#pragma once
// The row both modules' property wrapper tables are made of: the wrapper's interface position and name,
// get or set, the device object's accessor and the value conversion. A module's row derives from it with
// what only that module's wrappers carry. Rows stand in position order, each position once.
#include <cstdint>
#include <span>

#include "base/SortedRows.h"
#include "devicecontrol/wrappers/WrapperDirection.h"
#include "framework/interfaces/DeviceControlPositions.h"

namespace ov {

template <class Accessor, class Conversion>
struct WrapperRow {
    WrapperPosition position;
    const char* name;  // the position's name
    WrapperDirection direction;
    Accessor accessor;
    Conversion conversion;
};

// The accessor's mode of a direction: 0 reads, 1 writes.
constexpr std::int32_t AccessMode(WrapperDirection direction) { return direction == WrapperDirection::Set ? 1 : 0; }

template <class Row>
constexpr bool RowsAscend(std::span<const Row> rows) {
    return RowsAscendBy(rows, &Row::position);
}

// The row of a position; null when the table has none.
template <class Row>
const Row* FindWrapperRow(std::span<const Row> rows, WrapperPosition position) {
    return FindRowBy(rows, &Row::position, position);
}

}  // namespace ov
