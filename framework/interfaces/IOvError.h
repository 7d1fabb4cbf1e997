#pragma once
// The error carrier of every object, capability, manager and command control.
#include "framework/interfaces/IOvUnknown.h"

namespace ov {

struct IOvError : IOvUnknown {
    // Copies kind, location and extra from the source's carrier (interface 1); a source without
    // one leaves kind 5 and keeps location and extra.
    virtual void CopyFrom(IOvUnknown* source) = 0;
    virtual void Set(u32 kind, u32 location, u32 extra) = 0;
    virtual void Get(u32* kind, u32* location, u32* extra) = 0;
    virtual u32 GetCode() = 0;
};

}  // namespace ov
