#pragma once
// The lock that serialises one device-control instance's calls into the device object: a re-entrant
// critical section, or a mutex when switched to it (the device control never does).
#include <windows.h>

namespace ov {

class COvControlLock {
public:
    COvControlLock();
    ~COvControlLock();
    COvControlLock(const COvControlLock&) = delete;
    COvControlLock& operator=(const COvControlLock&) = delete;

    void Lock();
    void Unlock();

private:
    bool enabled_ = false;
    bool useMutex_ = false;
    CRITICAL_SECTION section_{};
    HANDLE mutex_ = nullptr;
};

class ControlLockScope {
public:
    explicit ControlLockScope(COvControlLock& lock) : lock_(lock) { lock_.Lock(); }
    ~ControlLockScope() { lock_.Unlock(); }
    ControlLockScope(const ControlLockScope&) = delete;
    ControlLockScope& operator=(const ControlLockScope&) = delete;

private:
    COvControlLock& lock_;
};

}  // namespace ov
