#pragma once
#include "contracts/TarnTypes.h"
#include "framework/interfaces/IOvUnknown.h"

namespace ov {

// Interface 0x1009: the host-facing state of an object (its record, open, removed, announced).
struct IOvTARNObjectControl : IOvUnknown {
    // Keeps the host's record (valid until the object is closed) and marks the object open.
    virtual void SetClientRecord(TARNObjectRecord* record) = 0;
    virtual TARNObjectRecord* GetClientRecord() = 0;
    virtual bool IsOpen() = 0;
    virtual void SetOpen(bool open) = 0;
    // Marks the whole open subtree closed, deepest first; children stay in their parents' maps.
    virtual bool CloseAllChildren() = 0;
    // Tells the host once, through the parent's event procedure, that this object is gone.
    virtual bool AnnounceRemoval(u32 ownId) = 0;
    // Announces and forgets every child, then marks this object closed.
    virtual bool RemoveAllChildren() = 0;
    virtual void SetRemoved() = 0;
    virtual bool IsRemoved() = 0;
};

}  // namespace ov
