#pragma once
#include "framework/interfaces/IOvUnknown.h"

namespace ov {

// What a source's status subject asks of its observers.
struct IOvCheckStatusObserver : IOvUnknown {
    virtual bool CheckStatus() = 0;
};

// Interface 10: an ordered list of status observers of a source.
struct IOvCheckStatusSubject : IOvUnknown {
    virtual void Attach(IOvCheckStatusObserver* observer) = 0;
    virtual void Detach(IOvCheckStatusObserver* observer) = 0;
    // Asks each observer in order; the first false has its error copied and ends with false.
    virtual bool CheckAll() = 0;
};

}  // namespace ov
