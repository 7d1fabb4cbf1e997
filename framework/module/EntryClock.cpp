/*
 * Gives the time in milliseconds from the replacement clock when one is set, otherwise from
 * timeGetTime.
 */
#include "framework/module/EntryClock.h"

#include <windows.h>
#include <mmsystem.h>

namespace ov {
namespace {
MillisecondClock g_clock = nullptr;
}

u32 EntryNow() { return g_clock != nullptr ? g_clock() : static_cast<u32>(::timeGetTime()); }

void SetEntryClock(MillisecondClock clock) { g_clock = clock; }

}  // namespace ov
