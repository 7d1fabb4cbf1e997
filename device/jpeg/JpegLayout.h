#pragma once
#include <cstdint>

#include "device/jpeg/JpegDecoder.h"

namespace ov::jpeg {

// The MCU layout for the scan components' sampling bytes (in scan order) and the first scan component's
// identifier; an invalid layout for anything this decoder does not support.
JpegMcuLayout SelectLayout(std::uint8_t scanCount, const std::uint8_t (&sampling)[3], std::uint8_t firstId);

// Scan component of each block of an MCU, in decoding order.
std::uint8_t BlockComponent(const JpegMcuLayout& layout, std::uint8_t block);

}  // namespace ov::jpeg
