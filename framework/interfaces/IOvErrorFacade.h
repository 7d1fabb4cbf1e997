#pragma once
#include "framework/interfaces/IOvError.h"
#include "framework/interfaces/IOvInitialize.h"

namespace ov {

// Interface 0x1602: where failures of a module are reported. A report carrying a lost-camera kind
// (8, 9, 99) removes the source; other reports have no effect. It also answers 4 (texts), 0x1601
// (UI requests) and 0x1603 (objects) with its members, counting the facade.
struct IOvErrorFacade : IOvInitialize {
    virtual void FlushDeferred() = 0;
    virtual void Report(IOvError* error, u32 sourceId, u32 thirdId, u32 itemId, u32 dataObjectId) = 0;
    virtual bool QueueDeferred(IOvError* error, u32 sourceId, u32 thirdId, u32 itemId, u32 dataObjectId) = 0;
    virtual void SetInstance(void* moduleInstance) = 0;
    virtual bool HasDeferred() = 0;
};

}  // namespace ov
