#pragma once
// Sibling lookup for a derived capability's Initialize: find a capability of the same object by id,
// take one of its interfaces and optionally watch it. Lives on the stack for one call; failures go
// to the caller's carrier.
#include "framework/core/COvError.h"
#include "framework/interfaces/IOvCapabilityManager.h"
#include "framework/interfaces/IOvIDObserver.h"

namespace ov {

class COvUtility {
public:
    COvUtility(IOvCapabilityManager*& manager, COvError& carrier, IOvIDObserver* observer)
        : manager_(manager), carrier_(carrier), observer_(observer) {}
    virtual ~COvUtility() {}
    COvUtility(const COvUtility&) = delete;
    COvUtility& operator=(const COvUtility&) = delete;

    // The sibling's interface with one reference (the caller's) in *out; with attach the caller's
    // observer is registered when the sibling has a subject. False with kind 5 for a missing
    // capability or interface.
    bool GetCapability(u32 capabilityId, u32 iid, void** out, bool attach);

private:
    IOvCapabilityManager*& manager_;
    COvError& carrier_;
    IOvIDObserver* observer_;
};

}  // namespace ov
