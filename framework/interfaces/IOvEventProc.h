#pragma once
#include "framework/interfaces/IOvUnknown.h"

namespace ov {

// Interface 0x800D: the host's event procedure, held by capability 3 of each object.
struct IOvEventProc : IOvUnknown {
    virtual bool IsInstalled() = 0;
    virtual void Fire(u32 event, u64 data) = 0;
    virtual void Enable(bool on) = 0;
    virtual bool IsInAddChildCallback() = 0;
};

}  // namespace ov
