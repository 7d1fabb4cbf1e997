#pragma once
// Bytes that differ from one seed to the next: a picture's data whose every byte a test can check.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ov::testsupport {

inline std::vector<std::uint8_t> Pattern(std::size_t size, std::uint32_t seed) {
    std::vector<std::uint8_t> v(size);
    std::uint32_t x = seed * 2654435761u + 1;
    for (auto& b : v) {
        x = x * 1103515245u + 12345u;
        b = static_cast<std::uint8_t>(x >> 16);
    }
    return v;
}

}  // namespace ov::testsupport
