#pragma once
#include "framework/interfaces/IOvUnknown.h"

namespace ov {

// Interface 6, primary interface of every object of the tree: one asynchronous step. An object
// that leaves work queued clears *done; false carries the reason on the object's carrier.
struct IOvAsyncHandler : IOvUnknown {
    virtual bool Async(bool* done) = 0;
};

}  // namespace ov
