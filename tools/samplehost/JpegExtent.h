#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace ov::samplehost {

// The length of the JPEG at the start of the bytes, through its end-of-image marker, found by walking
// its segments and entropy-coded data (a buffer may hold stale bytes behind the picture). Nothing
// when the bytes do not hold one whole JPEG.
std::optional<std::size_t> JpegLength(std::span<const std::uint8_t> bytes);

}  // namespace ov::samplehost
