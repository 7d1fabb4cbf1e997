#pragma once
#include "framework/interfaces/IOvUIRequestProc.h"

namespace ov {

// Interface 0x1601: the module's road to the host's UI-request procedure.
struct IOvUIRequestMediator : IOvUnknown {
    // The registered procedure's answer (asked with flag 1), or the default answer without one.
    virtual u32 Request(const char* text, const char* detail, u32 mode, u32 defaultAnswer) = 0;
    virtual void Register(IOvUIRequestProc* proc) = 0;
    virtual void Unregister() = 0;
    virtual bool IsRegistered() = 0;
};

}  // namespace ov
