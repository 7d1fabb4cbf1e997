#pragma once
// The module's text resources (interface 4): capability descriptions and value labels by text id.
#include "framework/interfaces/IOvUnknown.h"

namespace ov {

struct IOvResourceManager : IOvUnknown {
    // Copies the text of the id and its NUL into buffer (size bytes). False, with error kind 6 on
    // the manager's carrier, when the id has no text or the text does not fit.
    virtual bool GetString(u32 textId, char* buffer, u32 size) = 0;
    // Fills the module's text table on the first call; the instance handle is not needed for it.
    virtual u32 Build(void* moduleInstance) = 0;
};

}  // namespace ov
