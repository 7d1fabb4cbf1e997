#pragma once
// The handles the process holds, counted in the system's handle table (NtQuerySystemInformation): Wine
// answers GetProcessHandleCount with 0, which this falls back to where the table cannot be read. Shared by
// webcam_bench and the tests that hold the filter's instances to it.
#include <windows.h>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ov::bench {

inline DWORD CountProcessHandles() {
    constexpr ULONG kExtendedHandleInformation = 64;
    constexpr LONG kInfoLengthMismatch = static_cast<LONG>(0xC0000004);
    struct Entry {
        void* object;
        ULONG_PTR processId;
        ULONG_PTR handle;
        ULONG access;
        USHORT backTrace;
        USHORT type;
        ULONG attributes;
        ULONG reserved;
    };
    struct Table {
        ULONG_PTR count;
        ULONG_PTR reserved;
        Entry entries[1];
    };
    using Query = LONG(NTAPI*)(ULONG, void*, ULONG, ULONG*);
    const auto query = reinterpret_cast<Query>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQuerySystemInformation")));
    std::vector<std::uint8_t> buffer(1 << 16);
    LONG status = kInfoLengthMismatch;
    for (int i = 0; query && i < 8 && status == kInfoLengthMismatch; ++i) {
        ULONG needed = 0;
        status = query(kExtendedHandleInformation, buffer.data(), static_cast<ULONG>(buffer.size()), &needed);
        if (status == kInfoLengthMismatch) buffer.resize(std::max<std::size_t>(buffer.size() * 2, needed + 4096u));
    }
    if (status != 0) {
        DWORD count = 0;
        GetProcessHandleCount(GetCurrentProcess(), &count);
        return count;
    }
    const auto* table = reinterpret_cast<const Table*>(buffer.data());
    const std::size_t fits = (buffer.size() - offsetof(Table, entries)) / sizeof(Entry);
    DWORD mine = 0;
    for (ULONG_PTR i = 0; i < table->count && i < fits; ++i)
        mine += table->entries[i].processId == GetCurrentProcessId() ? 1 : 0;
    return mine;
}

}  // namespace ov::bench
