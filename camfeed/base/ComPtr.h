#pragma once
// Holds one COM reference: every reference the filter keeps lives in one of these, so releasing it
// cannot be forgotten on any path.
#include <windows.h>
#include <unknwn.h>
#include <utility>

namespace ov::camfeed {

template <class T>
class ComPtr {
public:
    ComPtr() = default;
    ~ComPtr() { Reset(); }
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;
    ComPtr(ComPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    ComPtr& operator=(ComPtr&& o) noexcept {
        if (this != &o) {
            Reset();
            p_ = std::exchange(o.p_, nullptr);
        }
        return *this;
    }

    T* Get() const { return p_; }
    T* operator->() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }

    // Takes a reference of its own on a borrowed pointer (null allowed), giving back the one held.
    void Assign(T* borrowed) {
        if (borrowed) borrowed->AddRef();
        T* old = std::exchange(p_, borrowed);
        if (old) old->Release();
    }
    // Gives back the reference held.
    void Reset() {
        if (T* old = std::exchange(p_, nullptr)) old->Release();
    }
    // The slot a creating call fills with a reference of its own (the one held is given back first).
    T** Put() {
        Reset();
        return &p_;
    }
    void** PutVoid() { return reinterpret_cast<void**>(Put()); }
    // Hands the caller a reference of its own (null when empty).
    T* CopyOut() const {
        if (p_) p_->AddRef();
        return p_;
    }
    template <class U>
    HRESULT As(REFIID iid, ComPtr<U>& out) const {
        return p_ ? p_->QueryInterface(iid, out.PutVoid()) : E_POINTER;
    }

private:
    T* p_ = nullptr;
};

}  // namespace ov::camfeed
