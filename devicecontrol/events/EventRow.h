#pragma once
// The row both modules' camera-event tables are made of, and its lookup: a device-control event kind,
// the module's action for it (what the action does is the module's handler), the module event of a
// relayed kind with the form of its data, and a value the action sets. Rows stand in kind order.
// Pure data, no Windows headers.
#include <cstdint>
#include <span>

#include "base/SortedRows.h"

namespace ov::events {

// The device-control events whose meaning the dispatch itself knows.
inline constexpr std::int32_t kEventPropertyChanged = 98;
inline constexpr std::int32_t kEventCameraGone = 99;
inline constexpr std::int32_t kEventCapabilityChanged = 110;

// How a relayed event carries the device event's two parameters.
enum class RelayData : std::uint8_t {
    First,      // the first parameter as the data
    Second,     // the second parameter as the data
    OneParam,   // a parameter record {event, 1, p1}
    TwoParams,  // a parameter record {event, 2, p1, p2}
};

template <class Action>
struct EventRowOf {
    std::int32_t kind;  // device-control event
    Action action;
    std::uint32_t moduleEvent;  // a relayed kind's module event
    RelayData data;             // a relayed kind's data
    std::int32_t value;         // the value an action sets, where it sets one
};

template <class Row>
constexpr bool EventRowsAscend(std::span<const Row> rows) {
    return RowsAscendBy(rows, &Row::kind);
}

// The row of a kind; null for a kind without a handler.
template <class Row>
const Row* FindEventRow(std::span<const Row> rows, std::int32_t kind) {
    return FindRowBy(rows, &Row::kind, kind);
}

}  // namespace ov::events
