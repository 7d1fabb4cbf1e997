#pragma once
// The millisecond clock of the entry point's event poll (timeGetTime); tests put their own in.
#include "base/OvTypes.h"

namespace ov {

using MillisecondClock = u32 (*)();

u32 EntryNow();
// Null puts the system clock back.
void SetEntryClock(MillisecondClock clock);

}  // namespace ov
