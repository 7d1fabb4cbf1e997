#pragma once
// Interface 0x8001 (also answered for 0): what the command queue and the entry point call on a
// capability. The capability framework builds its classes on it.
#include "contracts/TarnTypes.h"
#include "framework/interfaces/IOvUnknown.h"

namespace ov {

// Step states of Operation and Poll.
constexpr u32 kOvStep_Pending = 0;
constexpr u32 kOvStep_Done = 1;
constexpr u32 kOvStep_Failed = 2;

// The 8-byte value that Operation hands back for a pending command and Poll and AbortTask receive.
using OvTask = u64;

struct IOvCapability : IOvUnknown {
    // Ends a pending task (abort of the queue or of the command); releases whatever the task holds.
    virtual bool AbortTask(OvTask task) = 0;
    virtual bool GetCapInfo(TARNCapInfoRecord* record) = 0;
    // Commands 5 to 9 (and 13 for the child enumeration): done, failed (reason on the capability's
    // carrier) or pending with *task filled.
    virtual u32 Operation(u32 command, u32 dataType, TARNData data, OvTask* task) = 0;
    virtual u32 Poll(OvTask task) = 0;
};

}  // namespace ov
