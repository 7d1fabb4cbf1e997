#pragma once
// Numbers as label text, independent of the process locale: a host may switch the C locale to one
// with a decimal comma, and labels must still read "5.6".

#include <charconv>
#include <string>

namespace ov::text {

// The text printf("%g") gives in the C locale: six significant digits, trailing zeros dropped,
// exponent form for very large or small magnitudes.
inline std::string FormatG(double value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
    return std::string(buffer, result.ptr);
}

}  // namespace ov::text
