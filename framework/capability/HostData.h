#pragma once
// The 8-byte data argument of a command: a value in its low bytes or a pointer into the host's
// memory, by data type. Host records may sit at any alignment, so they are copied, never bound.
#include <cstdint>
#include <cstring>

#include "contracts/TarnTypes.h"

namespace ov {

inline void* HostPointer(TARNData data) { return reinterpret_cast<void*>(static_cast<std::uintptr_t>(data)); }

template <class T>
T ReadHost(TARNData data) {
    T value;
    std::memcpy(&value, HostPointer(data), sizeof value);
    return value;
}

template <class T>
void WriteHost(TARNData data, const T& value) {
    std::memcpy(HostPointer(data), &value, sizeof value);
}

inline u32 HostU32(TARNData data) { return static_cast<u32>(data & 0xFFFFFFFFu); }
inline u8 HostByte(TARNData data) { return static_cast<u8>(data & 0xFFu); }

}  // namespace ov
