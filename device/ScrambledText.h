#pragma once
// A text that the module file does not carry in plain: each byte is stored XOR a position-dependent
// key and the text is rebuilt at each use. The model and identity texts of both modules are kept so.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace ov::device {

template <std::size_t N>
class ScrambledText {
public:
    consteval explicit ScrambledText(const char (&plain)[N]) {
        for (std::size_t i = 0; i + 1 < N; ++i) stored_[i] = static_cast<std::uint8_t>(plain[i] ^ Key(i));
    }

    // The plain text, up to its first NUL.
    std::string Text() const {
        std::string out;
        for (std::size_t i = 0; i < stored_.size(); ++i) {
            const char c = static_cast<char>(stored_[i] ^ Key(i));
            if (c == '\0') break;
            out.push_back(c);
        }
        return out;
    }

private:
    static constexpr std::uint8_t Key(std::size_t i) { return static_cast<std::uint8_t>(0xA5 ^ (i * 0x3B + 0x11)); }

    std::array<std::uint8_t, N - 1> stored_{};
};

// True when text, ended by its first NUL or by maxLength, equals expected; false for null.
inline bool EqualsText(const char* text, std::size_t maxLength, const std::string& expected) {
    if (!text) return false;
    std::size_t i = 0;
    for (; i < maxLength && text[i] != '\0'; ++i)
        if (i >= expected.size() || text[i] != expected[i]) return false;
    return i == expected.size();
}

}  // namespace ov::device
