// The guard of function-local statics (the C++ ABI's __cxa_guard_*) on Win32 primitives, linked into
// every binary ahead of the C++ runtime's own. The runtime's guard goes through the threads runtime,
// which records every thread that meets a guard in a per-thread record (a duplicate of the thread's
// handle, an event, a TLS slot) and frees it only when that thread ends: a DLL unloaded while the thread
// lives leaves all of it behind, on every load. This guard keeps nothing per thread and owns no
// kernel object, so a DLL holding it unloads clean.
#include <windows.h>
#include <cstdint>
#include <cstdlib>

namespace {

// The ABI's guard word: the compiler's inline test reads byte 0 (non-zero: initialised); the rest is
// ours: the id of the thread running the initialiser, 0 while none does.
struct GuardWord {
    std::uint8_t initialised;
    std::uint8_t unused[3];
    DWORD initialiser;
};
static_assert(sizeof(GuardWord) == sizeof(std::int64_t));

// One lock and one wake-up for every guard of the binary; both are plain memory (no handle to free).
SRWLOCK g_lock = SRWLOCK_INIT;
CONDITION_VARIABLE g_finished = CONDITION_VARIABLE_INIT;

GuardWord& Word(std::int64_t* guard) { return *reinterpret_cast<GuardWord*>(guard); }

bool Initialised(std::int64_t* guard) { return __atomic_load_n(&Word(guard).initialised, __ATOMIC_ACQUIRE) != 0; }

// Ends the initialiser's hold (initialised or not) and wakes whoever waits for any guard.
void Finish(std::int64_t* guard, std::uint8_t initialised) {
    AcquireSRWLockExclusive(&g_lock);
    Word(guard).initialiser = 0;
    __atomic_store_n(&Word(guard).initialised, initialised, __ATOMIC_RELEASE);
    ReleaseSRWLockExclusive(&g_lock);
    WakeAllConditionVariable(&g_finished);
}

}  // namespace

// 1: the caller runs the initialiser and then calls release (or abort when it throws); 0: initialised.
// A thread waits while another runs the same initialiser.
extern "C" int __cxa_guard_acquire(std::int64_t* guard) {
    if (Initialised(guard)) return 0;
    const DWORD self = GetCurrentThreadId();
    AcquireSRWLockExclusive(&g_lock);
    int run = 0;
    for (;;) {
        if (Initialised(guard)) break;
        GuardWord& word = Word(guard);
        if (word.initialiser == 0) {
            word.initialiser = self;
            run = 1;
            break;
        }
        // The initialiser reached its own variable again: it would wait for itself for good.
        if (word.initialiser == self) std::abort();
        SleepConditionVariableSRW(&g_finished, &g_lock, INFINITE, 0);
    }
    ReleaseSRWLockExclusive(&g_lock);
    return run;
}

extern "C" void __cxa_guard_release(std::int64_t* guard) { Finish(guard, 1); }

extern "C" void __cxa_guard_abort(std::int64_t* guard) { Finish(guard, 0); }
