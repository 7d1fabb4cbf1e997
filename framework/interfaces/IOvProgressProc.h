#pragma once
#include "framework/interfaces/IOvUnknown.h"

namespace ov {

// Interface 0x800E: the host's progress procedure, held by capability 2 of an object.
struct IOvProgressProc : IOvUnknown {
    virtual bool IsInstalled() = 0;
    // Calls the procedure with the command and param of the operation in progress.
    virtual void Report(u32 command, u32 param, u32 done, u32 total) = 0;
};

}  // namespace ov
