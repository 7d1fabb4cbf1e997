/*
 * Brackets device calls with an optional outer lock and the instance's own, nested in one fixed
 * order; while enabled_ is false both calls do nothing.
 */
#include "devicecontrol/COvControlLock.h"

namespace ov {

COvControlLock::COvControlLock(os::CriticalSection* shared) : shared_(shared) {
    InitializeCriticalSection(&section_);
    enabled_ = true;
}

COvControlLock::~COvControlLock() {
    if (!enabled_) return;
    if (useMutex_) {
        if (mutex_ != nullptr) CloseHandle(mutex_);
        mutex_ = nullptr;
    } else {
        DeleteCriticalSection(&section_);
    }
    enabled_ = false;
}

void COvControlLock::Lock() {
    if (!enabled_) return;
    // Outer before inner in each call, so two threads cannot each hold the lock the other needs.
    if (shared_ != nullptr) shared_->Enter();
    if (useMutex_)
        WaitForSingleObject(mutex_, INFINITE);
    else
        EnterCriticalSection(&section_);
}

void COvControlLock::Unlock() {
    if (!enabled_) return;
    if (useMutex_)
        ReleaseMutex(mutex_);
    else
        LeaveCriticalSection(&section_);
    // Left last, so whoever enters next finds the inner lock already released.
    if (shared_ != nullptr) shared_->Leave();
}

}  // namespace ov
