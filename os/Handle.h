/*
 * Holds a kernel handle and closes it on destruction, so classes that keep one need no cleanup of
 * their own.
 */
#pragma once
#include <windows.h>
#include <utility>

namespace ov::os {

// Owns one kernel handle; closes it once.
class Handle {
public:
    Handle() = default;
    explicit Handle(HANDLE h) : h_(h) {}
    ~Handle() { Reset(); }
    Handle(Handle&& o) noexcept : h_(std::exchange(o.h_, nullptr)) {}
    Handle& operator=(Handle&& o) noexcept {
        // Without this test a self-move would close the handle and leave null.
        if (this != &o) {
            Reset();
            h_ = std::exchange(o.h_, nullptr);
        }
        return *this;
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    HANDLE Get() const { return h_; }
    explicit operator bool() const { return h_ != nullptr && h_ != INVALID_HANDLE_VALUE; }
    void Reset(HANDLE h = nullptr) {
        // Both failure values, null and INVALID_HANDLE_VALUE, test false here and never reach
        // CloseHandle.
        if (*this) CloseHandle(h_);
        h_ = h;
    }
    HANDLE Release() { return std::exchange(h_, nullptr); }

private:
    HANDLE h_ = nullptr;
};

}  // namespace ov::os
