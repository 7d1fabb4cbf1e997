#pragma once
// PTP data types of the camera's device properties, and the row shape of a table that gives each property
// code its type (each module holds its own table).
#include "contracts/PtpCodes.h"
#include <array>
#include <cstddef>
#include <cstdint>

namespace ov::device {

// The standard PTP data types this camera uses (0 stands for "unknown").
enum class PtpType : std::uint16_t {
    kNone = 0x0000,
    kInt8 = ptp::type::kInt8,
    kUInt8 = ptp::type::kUInt8,
    kInt16 = ptp::type::kInt16,
    kUInt16 = ptp::type::kUInt16,
    kInt32 = ptp::type::kInt32,
    kUInt32 = ptp::type::kUInt32,
    kInt64 = ptp::type::kInt64,
    kUInt64 = ptp::type::kUInt64,
    kInt128 = ptp::type::kInt128,
    kUInt128 = ptp::type::kUInt128,
    kAUInt8 = ptp::type::kAUInt8,
    kString = ptp::type::kString,
};

struct PtpTypeEntry {
    std::uint16_t code;
    PtpType type;
};

// Bytes of one value of a scalar type (1, 2, 4 or 8); 0 for arrays, strings and unknown types.
std::size_t PtpScalarSize(PtpType type);

// Types 1 to 10: the integers a value list can translate.
inline bool IsPtpInteger(PtpType type) {
    auto t = static_cast<std::uint16_t>(type);
    return t >= 1 && t <= 10;
}

}  // namespace ov::device
