#pragma once
// Host events that capabilities fire through their event sink, each with the capability's id as data.
#include "contracts/CapabilityIds.h"
#include "base/OvTypes.h"

namespace ov {

constexpr u32 kOvCapEvent_DescriptionChanged = 4;  // value list (for some classes operations) changed
constexpr u32 kOvCapEvent_ValueChanged = 6;
constexpr u32 kOvCapEvent_AvailabilityChanged = 267;  // permitted operations or visibility changed

// Visibility bit that derived classes set while the camera's state makes the value read-only.
constexpr u32 kOvCapVisibility_ReadOnlyNow = 0x20;

// The capability of every object that holds the host's event procedure (interface 0x800D).

}  // namespace ov
