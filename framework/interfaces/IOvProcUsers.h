#pragma once
// What a transfer task is given of its object's host procedures before it starts.
#include "framework/interfaces/IOvDataProc.h"
#include "framework/interfaces/IOvProgressProc.h"

namespace ov {

// Interface 0x8101. The task keeps one reference; command and param are those of its reports.
struct IOvProgressProcUser : IOvUnknown {
    virtual bool SetProgressProc(u32 command, u32 param, IOvProgressProc* proc) = 0;
};

// Interface 0x8100. The task keeps one reference.
struct IOvDataProcUser : IOvUnknown {
    virtual bool SetDataProc(IOvDataProc* proc) = 0;
};

}  // namespace ov
