#pragma once
#include "base/OvTypes.h"

namespace ov {

// What a carrier holds. The location is (source unit << 16) | source line, for tracing only.
struct ErrorRecord {
    u32 kind = 0;
    u32 location = 0;
    u32 extra = 0;
};

constexpr u32 OvErrorLocation(u32 unit, u32 line) { return (unit << 16) | (line & 0xFFFFu); }

}  // namespace ov

// Each reporting site passes its own location: the unit of its file and its line.
#define OV_LOC(unit) ::ov::OvErrorLocation((unit), static_cast<::ov::u32>(__LINE__))
