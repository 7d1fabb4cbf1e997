#pragma once
#include "os/Handle.h"
#include <string>

namespace ov::os {

// A system-wide mutex known by name; created (or opened) without taking ownership.
class NamedMutex {
public:
    NamedMutex() = default;
    bool Create(const char* name);  // false when the system refuses it
    bool Open(const char* name);    // open an existing one only
    bool IsOpen() const { return static_cast<bool>(h_); }
    void Close() { h_.Reset(); }
    bool AlreadyExisted() const { return existed_; }

    // Waits without time-out. A mutex abandoned by a dead holder counts as acquired.
    bool Lock();
    bool TryLock(DWORD timeoutMs = 0);
    void Unlock();
    // For use as a lock with LockGuard.
    void Enter() { Lock(); }
    void Leave() { Unlock(); }

private:
    Handle h_;
    bool existed_ = false;
};

}  // namespace ov::os
