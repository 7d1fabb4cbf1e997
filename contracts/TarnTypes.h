#pragma once
// What the object model uses of the host's records and constants, and the events it fires itself.
#include "base/OvTypes.h"
#include "contracts/TarnRecords.h"

namespace ov {

// The 8-byte data argument of a command: a value or a pointer, by data type.
using TARNData = u64;

constexpr u32 kOvTARNEvent_AddChild = 0;
constexpr u32 kOvTARNEvent_RemoveChild = 1;
constexpr u32 kOvTARNEvent_OrphanedChildren = 5;

}  // namespace ov
