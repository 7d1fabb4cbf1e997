#pragma once
// The two checks that run before a command on a source object: the removal check and the event
// poll. Each answers 0 to go on, or the result that ends the command (147 goes on, deferred).
#include "contracts/CapabilityIds.h"
#include "contracts/TarnRecords.h"
#include "framework/interfaces/IOvUnknown.h"

namespace ov {

// Polls at most once in this many milliseconds per source.
inline constexpr u32 kOvEventPollInterval = 200;

// The object of a command whose record names a source, data type neither 0 nor 13, command neither
// Open nor Close: 134 when its camera was removed.
i32 CheckSourceBusy(IOvUnknown* object, u32 command, u32 dataType);
// A source whose camera is gone (its session cut off, whichever host's call learned it): 134, the removal
// reported so that its host hears of it once. 0 for a source whose camera is there, or another object.
i32 ReportIfCameraGone(IOvUnknown* object);

// Commands above 2 except CapGetArray, on a source with an installed event procedure.
i32 PollSourceEvents(IOvUnknown* object, u32 command, u32 param, u32 dataType);

}  // namespace ov
