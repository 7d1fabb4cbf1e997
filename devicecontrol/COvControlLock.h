#pragma once
// The lock that serialises device-control instances' calls into the device object: a re-entrant
// critical section, or a mutex when switched to it (the device control never does), taken inside the
// lock that every instance of a module file shares when one is given: the instances call the one device
// object, whichever host's thread they run on.
#include <windows.h>

#include "os/CriticalSection.h"

namespace ov {

class COvControlLock {
public:
    // shared: taken before this lock and left after it; null for none.
    explicit COvControlLock(os::CriticalSection* shared = nullptr);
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
    os::CriticalSection* shared_;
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
