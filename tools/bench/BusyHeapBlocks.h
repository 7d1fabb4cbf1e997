#pragma once
// The busy blocks of every heap of the process, each handed to add(address, size); the walk itself
// allocates nothing, so what it finds is what the process holds. Shared by memory_bench and the unload test.
#include <windows.h>
#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace ov::bench {

template <class Add>
void ForEachBusyHeapBlock(Add add) {
    HANDLE heaps[256];
    const DWORD count = std::min<DWORD>(GetProcessHeaps(256, heaps), 256);
    for (DWORD i = 0; i < count; ++i) {
        if (!HeapLock(heaps[i])) continue;
        PROCESS_HEAP_ENTRY entry{};
        while (HeapWalk(heaps[i], &entry))
            if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY)
                add(reinterpret_cast<std::uintptr_t>(entry.lpData), static_cast<std::size_t>(entry.cbData));
        HeapUnlock(heaps[i]);
    }
}

}  // namespace ov::bench
