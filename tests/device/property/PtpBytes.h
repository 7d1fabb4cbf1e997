#pragma once
// Builds camera answers byte by byte, little-endian as PTP lays them out.
#include <cstdint>
#include <string_view>
#include <vector>

namespace ov::device::test {

class PtpBytes {
public:
    PtpBytes& U8(std::uint64_t v) { return Le(v, 1); }
    PtpBytes& U16(std::uint64_t v) { return Le(v, 2); }
    PtpBytes& U32(std::uint64_t v) { return Le(v, 4); }
    PtpBytes& U64(std::uint64_t v) { return Le(v, 8); }
    PtpBytes& Le(std::uint64_t v, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) bytes_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        return *this;
    }
    // A PTP string: count of units with the NUL, the units, the NUL; nothing but the count when empty.
    PtpBytes& Str(std::string_view s) {
        if (s.empty()) return U8(0);
        U8(s.size() + 1);
        for (char c : s) U16(static_cast<std::uint8_t>(c));
        return U16(0);
    }
    PtpBytes& Raw(const std::vector<std::uint8_t>& b) {
        bytes_.insert(bytes_.end(), b.begin(), b.end());
        return *this;
    }
    // The head of a DevicePropDesc: code, data type, GetSet.
    PtpBytes& DescHead(std::uint16_t code, std::uint16_t type, std::uint8_t getSet = 1) {
        return U16(code).U16(type).U8(getSet);
    }
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
    operator const std::vector<std::uint8_t>&() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

}  // namespace ov::device::test
