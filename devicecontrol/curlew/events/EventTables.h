#pragma once
// What Camlet's device control does with each device-control event the device object queues, as data:
// the action of a kind (rows on the shared row, walked by the shared dispatch), and the capabilities
// whose changes the host is not told of. Pure tables, no Windows headers.
#include <cstdint>
#include <span>

#include "devicecontrol/events/EventRow.h"

namespace ov::curlew::events {

enum class EventAction : std::uint8_t {
    ObjectAdded,        // cache the camera object (handle in the second parameter), add it as a child, announce it
    PropertyChanged,    // module event 6 with the capability id
    CapabilityChanged,  // push the converted value into the capability, then module event 4
    VideoObjectAdded,   // cache the movie object (handle in the second parameter), add it as a child, module event 265
    Relay,              // one module event to the host (the shared relay)
};

// The shared row with Camlet's actions.
struct EventRow : ov::events::EventRowOf<EventAction> {};

// The rows, in kind order.
std::span<const EventRow> EventRows();

// A capability whose value change (allowedValues false) or allowed-value change (true) the host is not
// told of.
bool IsSilentCapability(std::uint32_t capability, bool allowedValues);

}  // namespace ov::curlew::events
