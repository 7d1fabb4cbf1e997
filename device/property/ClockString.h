#pragma once
// The camera clock (PTP property DateTime) as both modules write it: the PTP string "YYYYMMDDThhmmss"
// with its count byte and NUL. Pure codec. Reading it back is each module's own (how strictly the
// characters are taken differs).
#include <cstddef>
#include <cstdint>
#include <span>

namespace ov::device {

struct ClockFields {
    std::uint16_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

inline constexpr std::size_t kClockStringSize = 33;  // count byte, 16 units: the 15 characters and a NUL

// Writes the string of the fields; false, nothing written, when a field is wider than its digits (it
// would shift every later character).
bool WriteClockString(const ClockFields& fields, std::span<std::uint8_t, kClockStringSize> out);

}  // namespace ov::device
