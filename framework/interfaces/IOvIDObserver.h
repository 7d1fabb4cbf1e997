#pragma once
// Change notification between sibling capabilities of one object.
#include "framework/interfaces/IOvUnknown.h"

namespace ov {

// Interface 9: told when a capability that this one watches changed. flag 1: the change should
// reach the host; 0: observers only bring themselves up to date.
struct IOvIDObserver : IOvUnknown {
    virtual bool OnIDChanged(u32 capabilityId, u32 flag) = 0;
};

// Interface 8: the ordered observer list of a capability.
struct IOvIDObserverSubject : IOvUnknown {
    // Appends with one reference; a null observer answers true and adds nothing.
    virtual bool Attach(IOvIDObserver* observer) = 0;
    // Removes the first entry equal to the pointer and releases it once.
    virtual void Detach(IOvIDObserver* observer) = 0;
    // Calls each observer in order; the first false has its error copied and ends with false.
    virtual bool Notify(u32 capabilityId, u32 flag) = 0;
};

}  // namespace ov
