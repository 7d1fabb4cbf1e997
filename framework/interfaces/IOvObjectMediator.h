#pragma once
#include "framework/interfaces/IOvChildManager.h"

namespace ov {

// Interface 0x1603: resolves the ids of a module's open objects. No answer adds a reference.
struct IOvObjectMediator : IOvUnknown {
    virtual IOvChildManager* GetModule() = 0;  // the module object's child manager
    virtual IOvUnknown* FindSource(u32 sourceId) = 0;
    virtual IOvUnknown* FindItem(u32 sourceId, u32 itemId) = 0;
    virtual IOvUnknown* FindDataObject(u32 sourceId, u32 itemId, u32 dataObjectId) = 0;
    virtual void SetModule(IOvUnknown* module) = 0;  // null forgets it
};

}  // namespace ov
