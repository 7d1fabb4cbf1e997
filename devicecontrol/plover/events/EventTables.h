#pragma once
// What the device control does with each device-control event (96 to 163) that the device layer
// hands up, as data: the handler of a kind, the module event and data form of the relayed kinds,
// the value conversion of a pushed property and the capabilities whose pushed value is not announced.
// Pure tables, no Windows headers.
#include "contracts/CapabilityIds.h"
#include <cstdint>
#include <span>

#include "devicecontrol/HostEvents.h"
#include "devicecontrol/events/EventRow.h"
#include "devicecontrol/convert/Conversion.h"

namespace ov::events {

enum class EventAction : std::uint8_t {
    ObjectAdded,        // cache the camera object, add it to the source's children, announce it
    PropertyChanged,    // push the converted value into the source's capability
    CapabilityChanged,  // module event 4 with the capability id
    VideoObjectAdded,   // cache the movie object, add it as a child, module event 265
    MovieRecInCard,     // set the source's recording-to-card capability; no module event
    Relay,              // one module event to the host, nothing else (the shared relay)
};

// The shared row with CamletB's actions.
struct EventRow : EventRowOf<EventAction> {};

inline constexpr std::int32_t kFirstDeviceEvent = 96;
inline constexpr std::int32_t kLastDeviceEvent = 163;

// The rows, in kind order.
std::span<const EventRow> EventRows();
// The row of a device-control event; null for a kind without a handler.
const EventRow* FindEventRow(std::int32_t kind);

// The conversion of a pushed value by capability; None for a capability whose value passes unchanged.
convert::ConversionId PushConversion(std::uint32_t capability);

// Capabilities that take a pushed value without a value-changed event to the host.
bool IsQuietCapability(std::uint32_t capability);

}  // namespace ov::events
