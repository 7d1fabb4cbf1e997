#pragma once
#include "framework/interfaces/IOvUnknown.h"

namespace ov {

// Interface 0x8011: a transfer task that a capability steps from its Poll, one step per host Async.
struct IOvTaskControl : IOvUnknown {
    // One step of work; false leaves the reason on the task's carrier (interface 1).
    virtual bool Step() = 0;
    virtual bool IsComplete() = 0;
    // Cancels the task wherever it stands.
    virtual void Abort() = 0;
};

}  // namespace ov
