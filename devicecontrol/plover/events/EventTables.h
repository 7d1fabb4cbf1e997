#pragma once
// What the device control does with each device-control event (96 to 163) that the device layer
// hands up, as data: the handler of a kind, the module event and data form of the relayed kinds,
// the value conversion of a pushed property and the capabilities whose pushed value is not announced.
// Pure tables, no Windows headers.
#include "contracts/CapabilityIds.h"
#include <cstdint>

#include "devicecontrol/HostEvents.h"
#include "devicecontrol/convert/Conversion.h"

namespace ov::events {

enum class EventAction : std::uint8_t {
    ObjectAdded,        // cache the camera object, add it to the source's children, announce it
    PropertyChanged,    // push the converted value into the source's capability
    CapabilityChanged,  // module event 4 with the capability id
    VideoObjectAdded,   // cache the movie object, add it as a child, module event 265
    MovieRecInCard,     // set the source's recording-to-card capability; no module event
    Relay,              // one module event to the host, nothing else
};

// How a relayed event carries the device event's two parameters.
enum class RelayData : std::uint8_t {
    First,      // the first parameter as the data
    OneParam,   // a parameter record {event, 1, p1}
    TwoParams,  // a parameter record {event, 2, p1, p2}
};

struct EventRow {
    std::int32_t kind;  // device-control event
    EventAction action;
    std::uint32_t moduleEvent;  // Relay and VideoObjectAdded
    RelayData data;             // Relay
    std::int32_t value;         // MovieRecInCard: the state set
};

inline constexpr std::int32_t kFirstDeviceEvent = 96;
inline constexpr std::int32_t kLastDeviceEvent = 163;
inline constexpr std::int32_t kEventPropertyChanged = 98;
inline constexpr std::int32_t kEventCameraGone = 99;
inline constexpr std::int32_t kEventCapabilityChanged = 110;

// The row of a device-control event; null for a kind without a handler.
const EventRow* FindEventRow(std::int32_t kind);

// The conversion of a pushed value by capability; None for a capability whose value passes unchanged.
convert::ConversionId PushConversion(std::uint32_t capability);

// Capabilities that take a pushed value without a value-changed event to the host.
bool IsQuietCapability(std::uint32_t capability);

}  // namespace ov::events
