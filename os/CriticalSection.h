#pragma once
#include <windows.h>

namespace ov::os {

// Re-entrant lock of one process.
class CriticalSection {
public:
    CriticalSection() { InitializeCriticalSection(&cs_); }
    ~CriticalSection() { DeleteCriticalSection(&cs_); }
    CriticalSection(const CriticalSection&) = delete;
    CriticalSection& operator=(const CriticalSection&) = delete;

    void Enter() { EnterCriticalSection(&cs_); }
    void Leave() { LeaveCriticalSection(&cs_); }
    bool TryEnter() { return TryEnterCriticalSection(&cs_) != FALSE; }

private:
    CRITICAL_SECTION cs_;
};

// Scoped hold of any lock with Enter/Leave.
template <class Lock>
class LockGuard {
public:
    explicit LockGuard(Lock& lock) : lock_(lock) { lock_.Enter(); }
    ~LockGuard() { lock_.Leave(); }
    LockGuard(const LockGuard&) = delete;
    LockGuard& operator=(const LockGuard&) = delete;

private:
    Lock& lock_;
};

// Scoped hold of a lock that may be absent (null: nothing is taken).
template <class Lock>
class OptionalLockGuard {
public:
    explicit OptionalLockGuard(Lock* lock) : lock_(lock) {
        if (lock_) lock_->Enter();
    }
    ~OptionalLockGuard() {
        if (lock_) lock_->Leave();
    }
    OptionalLockGuard(const OptionalLockGuard&) = delete;
    OptionalLockGuard& operator=(const OptionalLockGuard&) = delete;

private:
    Lock* lock_;
};

}  // namespace ov::os
