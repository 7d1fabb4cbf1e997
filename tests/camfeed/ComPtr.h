/*
 * A move-only smart pointer that releases its COM reference on destruction, on move assignment and
 * before it is filled through an out parameter.
 */
#pragma once
#include <windows.h>
#include <unknwn.h>
#include <utility>

// Owns one COM reference (test helper).
template <class T>
class ComPtr {
public:
    ComPtr() = default;
    ~ComPtr() { Reset(); }
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;
    ComPtr(ComPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    ComPtr& operator=(ComPtr&& o) noexcept {
        // Without this check a self-move would release the reference and leave the pointer null.
        if (this != &o) {
            Reset();
            p_ = std::exchange(o.p_, nullptr);
        }
        return *this;
    }

    T* Get() const { return p_; }
    T* operator->() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }
    T** Put() {
        Reset();
        return &p_;
    }
    void** PutVoid() { return reinterpret_cast<void**>(Put()); }
    void Reset() {
        if (p_) p_->Release();
        p_ = nullptr;
    }
    template <class U>
    HRESULT As(REFIID iid, ComPtr<U>& out) const {
        // With no pointer held, out keeps its old reference, since PutVoid, which resets it, is
        // not reached.
        return p_ ? p_->QueryInterface(iid, out.PutVoid()) : E_POINTER;
    }

private:
    T* p_ = nullptr;
};
