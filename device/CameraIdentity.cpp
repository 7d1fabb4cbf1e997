#include "device/CameraIdentity.h"
#include <array>
#include <cstdint>

namespace ov::device {

const char kMakerUsbVendorId[5] = "3C7A";
const char kCameraUsbProductId[5] = "0A51";

namespace {

// The identity text is not kept in plain: each byte is stored XOR a position-dependent key and rebuilt
// at each use.
constexpr std::uint8_t Key(std::size_t i) { return static_cast<std::uint8_t>(0xA5 ^ (i * 0x3B + 0x11)); }

template <std::size_t N>
constexpr std::array<std::uint8_t, N - 1> Scramble(const char (&plain)[N]) {
    std::array<std::uint8_t, N - 1> out{};
    for (std::size_t i = 0; i + 1 < N; ++i) out[i] = static_cast<std::uint8_t>(plain[i]) ^ Key(i);
    return out;
}

constexpr auto kStored = Scramble("PLV10");

// Rebuilt into a 50-byte buffer; stops at the first NUL.
std::array<char, 50> Rebuild() {
    std::array<char, 50> out{};
    for (std::size_t i = 0; i < kStored.size() && i + 1 < out.size(); ++i) {
        char c = static_cast<char>(kStored[i] ^ Key(i));
        if (c == '\0') break;
        out[i] = c;
    }
    return out;
}

}  // namespace

bool MatchesIdentityText(const char* text, std::size_t maxLength) {
    if (!text) return false;
    const auto identity = Rebuild();
    std::size_t i = 0;
    for (; i < maxLength && text[i] != '\0'; ++i)
        if (i >= identity.size() || text[i] != identity[i]) return false;
    return i < identity.size() && identity[i] == '\0';
}

bool IsIdentityText(const char* text, std::size_t maxLength) { return MatchesIdentityText(text, maxLength); }

std::string IdentityText() { return Rebuild().data(); }

bool IsSupportedHardwareId(const std::string& upperHardwareId) {
    if (upperHardwareId.find("PTPIP") != std::string::npos) return true;
    return upperHardwareId.find(kMakerUsbVendorId) != std::string::npos &&
           upperHardwareId.find(kCameraUsbProductId) != std::string::npos;
}

}  // namespace ov::device
