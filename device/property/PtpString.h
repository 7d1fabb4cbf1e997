#pragma once
// PTP strings: a count byte giving the number of UTF-16 code units including the terminating NUL,
// then the units. The module keeps 8-bit text: the low byte of each unit.
#include "base/ByteReader.h"
#include "device/ResultWords.h"
#include <cstdint>
#include <span>
#include <string_view>

namespace ov::device {

// Zeroes `dest`, reads one PTP string and copies the low byte of each of its units (NUL included);
// `count` receives the count byte. Fails, with the reason in `failure`, when the answer ends inside
// the string or the units would not fit `dest`.
bool DecodePtpString(std::span<char> dest, codec::ByteReader& in, std::uint8_t& count,
                     DeviceControlResult* failure = nullptr);

// Writes `text` as a PTP string (2 * length + 3 bytes); 0 when it does not fit `out` or is longer
// than the 254 characters a count byte can announce.
std::size_t EncodePtpString(std::string_view text, std::span<std::uint8_t> out);

}  // namespace ov::device
