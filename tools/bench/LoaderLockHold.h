#pragma once
// The system's loader lock held on a thread of its own, as a library's load or unload holds it while it
// runs: from Start until Release, or for the time given at most. Shared by bursts_bench and the filter's
// tests of what waits for a load.
#include <windows.h>

namespace ov::bench {

class LoaderLockHold {
public:
    explicit LoaderLockHold(DWORD mostMs) : mostMs_(mostMs) {}
    LoaderLockHold(const LoaderLockHold&) = delete;
    LoaderLockHold& operator=(const LoaderLockHold&) = delete;
    ~LoaderLockHold() {
        Join();
        if (thread_) CloseHandle(thread_);
        if (held_) CloseHandle(held_);
        if (release_) CloseHandle(release_);
    }

    // True once the lock is held.
    bool Start() {
        const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
        if (!ntdll || !held_ || !release_ || thread_) return false;
        lock_ = reinterpret_cast<Lock>(reinterpret_cast<void*>(GetProcAddress(ntdll, "LdrLockLoaderLock")));
        unlock_ = reinterpret_cast<Unlock>(reinterpret_cast<void*>(GetProcAddress(ntdll, "LdrUnlockLoaderLock")));
        if (!lock_ || !unlock_) return false;
        thread_ = CreateThread(nullptr, 0, &LoaderLockHold::Hold, this, 0, nullptr);
        return thread_ && WaitForSingleObject(held_, INFINITE) == WAIT_OBJECT_0;
    }
    // Lets the lock go, and waits until it is.
    void Join() {
        if (release_) SetEvent(release_);
        if (thread_) WaitForSingleObject(thread_, INFINITE);
    }
    // Waits for the time given, or an earlier Join.
    void Wait() {
        if (thread_) WaitForSingleObject(thread_, INFINITE);
    }

private:
    using Lock = LONG(NTAPI*)(ULONG, ULONG*, ULONG_PTR*);
    using Unlock = LONG(NTAPI*)(ULONG, ULONG_PTR);
    static DWORD WINAPI Hold(void* self) {
        auto* hold = static_cast<LoaderLockHold*>(self);
        ULONG_PTR cookie = 0;
        hold->lock_(0, nullptr, &cookie);
        SetEvent(hold->held_);
        WaitForSingleObject(hold->release_, hold->mostMs_);
        hold->unlock_(0, cookie);
        return 0;
    }

    const DWORD mostMs_;
    Lock lock_ = nullptr;
    Unlock unlock_ = nullptr;
    HANDLE held_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE release_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE thread_ = nullptr;
};

}  // namespace ov::bench
