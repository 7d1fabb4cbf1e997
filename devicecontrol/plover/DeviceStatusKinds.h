#pragma once
// The camera's status word as an error kind: the first listed bit that is set decides.
#include "base/OvTypes.h"

namespace ov {

struct DeviceStatusBit {
    u32 mask;
    u32 kind;
};

inline constexpr DeviceStatusBit kDeviceStatusBits[] = {
    {0x0001, 11}, {0x0020, 67}, {0x0040, 68}, {0x0002, 66}, {0x0800, 164},
};

// 0 when no listed bit is set.
constexpr u32 DeviceStatusKind(u32 status) {
    for (const DeviceStatusBit& bit : kDeviceStatusBits) {
        if ((status & bit.mask) != 0) return bit.kind;
    }
    return 0;
}

}  // namespace ov
