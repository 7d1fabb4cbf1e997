#pragma once
#include "framework/interfaces/IOvUnknown.h"

namespace ov {

// Interface 0x1702: the source's step lock (a re-entry guard on the host's thread).
struct IOvMutexControl : IOvUnknown {
    virtual void SetLocked(u8 flag) = 0;
    virtual bool IsLocked() = 0;
};

}  // namespace ov
