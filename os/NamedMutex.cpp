/*
 * Wraps a Win32 named mutex, whose ownership belongs to the thread that waited, so that same
 * thread must call Unlock.
 */
#include "os/NamedMutex.h"

namespace ov::os {

bool NamedMutex::Create(const char* name) {
    h_.Reset(CreateMutexA(nullptr, FALSE, name));
    // An existing name also yields a valid handle; only the last error tells the two cases apart.
    existed_ = h_ && GetLastError() == ERROR_ALREADY_EXISTS;
    return IsOpen();
}

bool NamedMutex::Open(const char* name) {
    h_.Reset(OpenMutexA(SYNCHRONIZE | MUTEX_MODIFY_STATE, FALSE, name));
    existed_ = IsOpen();
    return IsOpen();
}

bool NamedMutex::Lock() { return TryLock(INFINITE); }

bool NamedMutex::TryLock(DWORD timeoutMs) {
    if (!h_) return false;
    DWORD r = WaitForSingleObject(h_.Get(), timeoutMs);
    return r == WAIT_OBJECT_0 || r == WAIT_ABANDONED;
}

void NamedMutex::Unlock() {
    if (h_) ReleaseMutex(h_.Get());
}

}  // namespace ov::os
