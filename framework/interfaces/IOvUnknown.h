#pragma once
// Base of every interface. Counts are plain (not interlocked): everything runs on the host's thread.
// QueryInterface answers kOvS_OK with one reference added, or kOvE_NoInterface with a null result.
#include "base/OvTypes.h"
#include "framework/interfaces/OvStatus.h"

namespace ov {

struct IOvUnknown {
    virtual i32 QueryInterface(u32 iid, void** out) = 0;
    virtual i32 AddRef() = 0;
    virtual i32 Release() = 0;
    virtual ~IOvUnknown() = default;
};

// Typed QueryInterface: the interface with one reference, or null.
template <class T>
T* QueryAs(IOvUnknown* from, u32 iid) {
    void* out = nullptr;
    if (from == nullptr || from->QueryInterface(iid, &out) != kOvS_OK) return nullptr;
    return static_cast<T*>(out);
}

// Release-and-null of an interface pointer.
template <class T>
void ReleaseInterface(T*& p) {
    if (p != nullptr) {
        T* q = p;
        p = nullptr;
        q->Release();
    }
}

// Release of every interface of a list, in list order, then empty it.
template <class List>
void ReleaseInterfaceList(List& list) {
    for (auto* p : list) {
        if (p != nullptr) p->Release();
    }
    list.clear();
}

// Holds one reference for a scope; Detach hands it on.
template <class T>
class OvRef {
public:
    OvRef() = default;
    explicit OvRef(T* adopted) : p_(adopted) {}
    OvRef(const OvRef&) = delete;
    OvRef& operator=(const OvRef&) = delete;
    OvRef(OvRef&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    OvRef& operator=(OvRef&& o) noexcept {
        if (this != &o) {
            Reset();
            p_ = o.p_;
            o.p_ = nullptr;
        }
        return *this;
    }
    ~OvRef() { Reset(); }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }
    T* Detach() {
        T* p = p_;
        p_ = nullptr;
        return p;
    }
    void Reset(T* adopted = nullptr) {
        T* old = p_;
        p_ = adopted;
        if (old != nullptr) old->Release();
    }

private:
    T* p_ = nullptr;
};

template <class T>
OvRef<T> QueryRef(IOvUnknown* from, u32 iid) {
    return OvRef<T>(QueryAs<T>(from, iid));
}

}  // namespace ov
