#pragma once
// The clocks of a loaded module file, moved forward by the test: the module's imports of GetTickCount64,
// GetTickCount and timeGetTime (its entry point's clock) are pointed at clocks that run as the system's
// with the time the test added. The module's own threads read the same imports. Put back at the end.
// Also a hook for races: a read of the entry point's clock held open until the test lets it go.
#include <windows.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <vector>

namespace ov::testsupport {

class ModuleClock {
public:
    explicit ModuleClock(HMODULE module) {
        Offset() = 0;
        moves_ = Patch(module, "GetTickCount64", reinterpret_cast<void*>(&TickCount64)) &&
                 Patch(module, "timeGetTime", reinterpret_cast<void*>(&EntryTickCount));
        Patch(module, "GetTickCount", reinterpret_cast<void*>(&TickCount));
    }
    ~ModuleClock() {
        Release();
        for (const Patched& p : patched_) Write(p.slot, p.original);
        Offset() = 0;
    }
    ModuleClock(const ModuleClock&) = delete;
    ModuleClock& operator=(const ModuleClock&) = delete;

    // Whether the module reads its entry point's clock and its monotonic clock through these imports.
    bool MovesEntryAndTickClocks() const { return moves_; }
    void Advance(std::uint64_t ms) { Offset() += ms; }

    // The `nth` read of the entry point's clock that the calling thread makes from now on waits until
    // Release(). The module reads that clock only in a source's event poll, inside a host call and under
    // its module object's entry lock: the thread stays in that call, holding that lock.
    void HoldEntryClockRead(int nth) {
        Hold& hold = TheHold();
        ResetEvent(hold.released);
        hold.readsLeft = nth;
        hold.thread = GetCurrentThreadId();
    }
    // Whether a read waits in the hold, waited for up to `ms`.
    bool AwaitHeld(DWORD ms) { return WaitForSingleObject(TheHold().held, ms) == WAIT_OBJECT_0; }
    // Lets the held read go on, and no later one wait; a hold of before is not awaited again.
    void Release() {
        Hold& hold = TheHold();
        hold.thread = 0;
        ResetEvent(hold.held);
        SetEvent(hold.released);
    }

private:
    struct Patched {
        void** slot;
        void* original;
    };
    static std::atomic<std::uint64_t>& Offset() {
        static std::atomic<std::uint64_t> offset{0};
        return offset;
    }
    static ULONGLONG WINAPI TickCount64() { return ::GetTickCount64() + Offset(); }
    static DWORD WINAPI TickCount() { return static_cast<DWORD>(::GetTickCount64() + Offset()); }

    // For the process's life: a held read may outlast the clock that held it.
    struct Hold {
        std::atomic<DWORD> thread{0};
        std::atomic<int> readsLeft{0};
        HANDLE held = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        HANDLE released = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    };
    static Hold& TheHold() {
        static Hold hold;
        return hold;
    }
    static DWORD WINAPI EntryTickCount() {
        // Never held for ever: a test that fails before its Release still ends.
        constexpr DWORD kMostHeldMs = 60000;
        Hold& hold = TheHold();
        if (hold.thread == GetCurrentThreadId() && hold.readsLeft.fetch_sub(1) == 1) {
            SetEvent(hold.held);
            WaitForSingleObject(hold.released, kMostHeldMs);
        }
        return TickCount();
    }

    static void Write(void** slot, void* value) {
        DWORD old = 0;
        if (!VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &old)) return;
        *slot = value;
        VirtualProtect(slot, sizeof *slot, old, &old);
    }
    // Whether the module imports the function by that name.
    bool Patch(HMODULE module, const char* name, void* replacement) {
        bool found = false;
        auto* base = reinterpret_cast<std::uint8_t*>(module);
        const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
        const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
        const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
        if (imports.VirtualAddress == 0) return false;
        for (auto* d = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress); d->Name != 0;
             ++d) {
            const DWORD names = d->OriginalFirstThunk != 0 ? d->OriginalFirstThunk : d->FirstThunk;
            auto* name_thunk = reinterpret_cast<const IMAGE_THUNK_DATA*>(base + names);
            auto* slot_thunk = reinterpret_cast<IMAGE_THUNK_DATA*>(base + d->FirstThunk);
            for (; name_thunk->u1.AddressOfData != 0; ++name_thunk, ++slot_thunk) {
                if (IMAGE_SNAP_BY_ORDINAL(name_thunk->u1.Ordinal)) continue;
                const auto* by_name = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + name_thunk->u1.AddressOfData);
                if (std::strcmp(reinterpret_cast<const char*>(by_name->Name), name) != 0) continue;
                void** slot = reinterpret_cast<void**>(&slot_thunk->u1.Function);
                patched_.push_back({slot, *slot});
                Write(slot, replacement);
                found = true;
            }
        }
        return found;
    }

    std::vector<Patched> patched_;
    bool moves_ = false;
};

}  // namespace ov::testsupport
