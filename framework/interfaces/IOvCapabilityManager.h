#pragma once
#include "framework/interfaces/IOvIDIterator.h"

namespace ov {

// Interface 0x1501: the capabilities of an object. Its pointer is the module reference that the host
// keeps in the object's record.
struct IOvCapabilityManager : IOvUnknown {
    virtual IOvIDIterator* NewIterator() = 0;        // ascending capability ids; null when out of memory
    virtual IOvUnknown* Find(u32 capabilityId) = 0;  // adds no reference
    virtual u32 GetMask() = 0;
    virtual void SetMask(u32 mask) = 0;
    virtual bool CreateAll() = 0;
    virtual void TerminateAll() = 0;
    virtual bool DeclareCapabilities() = 0;
    virtual void AddClass(u32 classId, u32 capabilityId, u32 mask) = 0;
};

}  // namespace ov
