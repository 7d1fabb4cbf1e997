#pragma once
// Interface 0x80: a capability that exchanges a data block of its own kind.
#include "framework/interfaces/IOvUnknown.h"

namespace ov {

struct IOvTransGeneric : IOvUnknown {
    // Takes the block (its layout is the capability's) and notifies the observers.
    virtual bool SetData(const void* data) = 0;
    // Null buffer: writes the block's length. Else copies it when *length is large enough.
    virtual bool GetData(void* buffer, u32* length) = 0;
};

// Interface 0x81: a block capability that can read its block from the camera again on its own.
struct IOvTransGenericEx : IOvTransGeneric {
    virtual bool UpdateFromDevice() = 0;
};

}  // namespace ov
