#pragma once
#include "framework/interfaces/IOvUnknown.h"

namespace ov {

// Interface 0x8003: the host's UI-request procedure, held by the module's capability 5.
struct IOvUIRequestProc : IOvUnknown {
    virtual u32 Request(const char* text, const char* detail, u32 kind, u32 defaultAnswer, u8 flag) = 0;
};

}  // namespace ov
