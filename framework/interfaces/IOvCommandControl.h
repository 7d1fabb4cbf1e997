#pragma once
#include "contracts/TarnTypes.h"
#include "framework/interfaces/IOvUnknown.h"

namespace ov {

// Interface 0x1007: an object's command queue. Execute calls the completion itself: inside the call
// when the operation ends at once or fails, later from ProcessQueue (or an abort) when it is queued.
struct IOvCommandControl : IOvUnknown {
    virtual bool Execute(TARNObjectRecord* object, u32 command, u32 param, u32 dataType, TARNData data,
                         TARNCompletionCallback completion, u64 hostReference, bool* done) = 0;
    virtual bool ProcessQueue(bool* done) = 0;
    virtual bool Mark(TARNObjectRecord* object, u32 command, u32 param, u32 dataType, TARNData data,
                      TARNCompletionCallback completion, u64 hostReference) = 0;
    virtual bool AbortAll() = 0;
    virtual bool AbortToMark() = 0;
};

}  // namespace ov
