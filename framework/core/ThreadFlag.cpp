/*
 * Keeps the flag as a set of thread ids, in which each call looks up or changes the caller's id
 * alone.
 */
#include "framework/core/ThreadFlag.h"

#include <windows.h>

#include <new>

namespace ov {

bool ThreadFlag::IsSet() {
    os::LockGuard guard(lock_);
    return threads_.count(GetCurrentThreadId()) != 0;
}

bool ThreadFlag::Set() {
    os::LockGuard guard(lock_);
    try {
        // Inserting an id twice changes nothing, so Sets do not nest: one Clear undoes them all.
        threads_.insert(GetCurrentThreadId());
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

void ThreadFlag::Clear() {
    os::LockGuard guard(lock_);
    threads_.erase(GetCurrentThreadId());
}

}  // namespace ov
