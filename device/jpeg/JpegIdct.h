#pragma once
#include <cstdint>
#include <span>

namespace ov::jpeg {

// Dequantises and inverse-transforms one block in place (AAN scaled integer method). The results are
// signed samples without the level shift of 128. Arithmetic is carried in 64 bits so that no input,
// however corrupt, overflows.
void InverseDct(std::span<std::int32_t, 64> block, const std::int32_t (&quant)[64]);

// A sample (already level-shifted) to a byte through its low 10 bits: 0..255 as is, 256..511 -> 255,
// 512..1023 (negative values) -> 0.
inline std::uint8_t SampleToByte(std::int64_t v) {
    const auto low = static_cast<std::uint32_t>(v & 1023);
    if (low < 256) return static_cast<std::uint8_t>(low);
    return low < 512 ? 255 : 0;
}

}  // namespace ov::jpeg
