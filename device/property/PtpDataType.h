#pragma once
// PTP data types of the camera's device properties, and the table that gives each property code its type.
#include <array>
#include <cstddef>
#include <cstdint>

namespace ov::device {

// The standard PTP data type codes this camera uses (0 stands for "unknown").
enum class PtpType : std::uint16_t {
    kNone = 0x0000,
    kInt8 = 0x0001,
    kUInt8 = 0x0002,
    kInt16 = 0x0003,
    kUInt16 = 0x0004,
    kInt32 = 0x0005,
    kUInt32 = 0x0006,
    kInt64 = 0x0007,
    kUInt64 = 0x0008,
    kInt128 = 0x0009,
    kUInt128 = 0x000A,
    kAUInt8 = 0x4002,
    kString = 0xFFFF,
};

struct PtpTypeEntry {
    std::uint16_t code;
    PtpType type;
};

inline constexpr std::size_t kPtpTypeCount = 266;
extern const std::array<PtpTypeEntry, kPtpTypeCount> kPtpTypeTable;

// Type of a property code; kNone for a code the table does not hold.
PtpType GetPtpDataType(std::uint16_t code);

// Bytes of one value of a scalar type (1, 2, 4 or 8); 0 for arrays, strings and unknown types.
std::size_t PtpScalarSize(PtpType type);

// Types 1 to 10: the integers a value list can translate.
inline bool IsPtpInteger(PtpType type) {
    auto t = static_cast<std::uint16_t>(type);
    return t >= 1 && t <= 10;
}

}  // namespace ov::device
