#pragma once
// The camera clock as a PTP string: a count byte, then UTF-16 units "YYYYMMDDThhmmss" and a NUL.
// Pure codec: camera bytes are read through base/ByteReader.h.
#include "device/plover/ResultWords.h"
#include "device/property/ClockString.h"
#include <cstdint>
#include <span>

namespace ov::device {

inline constexpr std::size_t kClockAnswerSize = 37;  // what a clock read asks for

// Reads the fields from the camera's answer. Each field is the decimal value of its characters as
// they stand (they are not checked to be digits). Fails with kDateTimeAnswerShort when the answer ends
// before the last second digit.
DeviceControlResult ParseClockString(std::span<const std::uint8_t> answer, ClockFields& out);

// Writes the 33-byte PTP string of the fields into out; fails with kDateTimeFieldTooWide when a field
// does not fit its digits, and writes nothing then.
DeviceControlResult EncodeClockString(const ClockFields& fields, std::span<std::uint8_t, kClockStringSize> out);

}  // namespace ov::device
