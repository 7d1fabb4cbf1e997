/*
 * Declares how an object tracks its children in two separate sets, known ids and open objects, so
 * an id can be listed while its child is not open.
 */
#pragma once
#include "framework/interfaces/IOvIDIterator.h"

namespace ov {

// Interface 0x1502: the ids of an object's children and its open children.
struct IOvChildManager : IOvUnknown {
    virtual bool Enumerate() = 0;
    virtual bool IsEmpty() = 0;
    virtual bool FirstId(u32* out) = 0;
    virtual bool RemoveId(u32 id) = 0;
    virtual bool AddId(u32 id) = 0;
    virtual bool CloseChild(u32 id) = 0;
    virtual bool OpenChild(u32 id, u32 iid, void** out) = 0;
    virtual void OnChildClosed(IOvUnknown* child) = 0;
    // This iterator and the next walk live containers, not snapshots, so adding or removing ids
    // during a walk changes what it meets.
    virtual IOvIDIterator* NewIdIterator() = 0;
    virtual IOvIDIterator* NewOpenIterator() = 0;
    virtual IOvUnknown* FindOpen(u32 id) = 0;  // adds no reference
    virtual bool InsertId(u32 id) = 0;
    virtual bool InsertOpen(u32 id, IOvUnknown* child) = 0;
    virtual bool ClearIds() = 0;
    virtual bool ClearOpen() = 0;
    virtual bool IsEnumerated() = 0;
    virtual bool CreateChild(u32 id, u32 iid, void** out) = 0;
};

}  // namespace ov
