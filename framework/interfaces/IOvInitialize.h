#pragma once
#include "framework/interfaces/IOvUnknown.h"

namespace ov {

// Interface 3: two-phase set-up of objects, capabilities and framework objects.
struct IOvInitialize : IOvUnknown {
    virtual bool Initialize() = 0;
    virtual void Terminate() = 0;
};

}  // namespace ov
