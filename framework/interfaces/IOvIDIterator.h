#pragma once
#include "framework/interfaces/IOvUnknown.h"

namespace ov {

// Interface 7: ascending walk over the ids of a live container.
struct IOvIDIterator : IOvUnknown {
    virtual void Reset() = 0;
    virtual void Next() = 0;
    virtual bool AtEnd() = 0;
    virtual u32 Current() = 0;
    virtual u32 Count() = 0;
};

}  // namespace ov
