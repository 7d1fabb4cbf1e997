#pragma once
#include "framework/interfaces/IOvUnknown.h"

namespace ov {

// Interface 2: the counted link to the object above.
struct IOvParent : IOvUnknown {
    virtual void SetParent(IOvUnknown* parent) = 0;
    // QueryInterface on the parent; kOvE_Unexpected with a null result when there is none.
    virtual i32 QueryParent(u32 iid, void** out) = 0;
    // Gives back one reference taken through QueryParent (the link itself stays).
    virtual void ReleaseParent() = 0;
};

// Typed QueryParent: the parent's interface with one reference (on the parent), or null.
template <class T>
T* QueryParentAs(IOvParent* link, u32 iid) {
    void* out = nullptr;
    if (link == nullptr || link->QueryParent(iid, &out) != kOvS_OK) return nullptr;
    return static_cast<T*>(out);
}

}  // namespace ov
