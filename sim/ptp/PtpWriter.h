#pragma once
// Builds the bytes a camera sends: PTP datasets are little-endian, strings are PTP strings
// (a count byte of UTF-16 units including the terminating NUL, then the units), arrays carry a u32 count.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ov::sim {

class PtpWriter {
public:
    void U8(std::uint8_t v) { bytes_.push_back(v); }
    void U16(std::uint16_t v) { Le(v, 2); }
    void U32(std::uint32_t v) { Le(v, 4); }
    void U64(std::uint64_t v) { Le(v, 8); }
    void U16BE(std::uint16_t v) { Be(v, 2); }
    void U32BE(std::uint32_t v) { Be(v, 4); }
    // An integer of a PTP data type's width (1, 2, 4 or 8 bytes), two's complement for signed types.
    void Int(std::int64_t v, std::size_t width) { Le(static_cast<std::uint64_t>(v), width); }

    // PTP string from 8-bit text (each character one UTF-16 unit). The empty text is the single byte 0;
    // a text longer than 254 characters is cut, since the count byte must hold the NUL too.
    void String(std::string_view text) {
        if (text.empty()) {
            U8(0);
            return;
        }
        std::size_t n = text.size() > 254 ? 254 : text.size();
        U8(static_cast<std::uint8_t>(n + 1));
        for (std::size_t i = 0; i < n; ++i) U16(static_cast<unsigned char>(text[i]));
        U16(0);
    }
    void ArrayU16(const std::vector<std::uint16_t>& items) {
        U32(static_cast<std::uint32_t>(items.size()));
        for (auto v : items) U16(v);
    }
    void ArrayU32(const std::vector<std::uint32_t>& items) {
        U32(static_cast<std::uint32_t>(items.size()));
        for (auto v : items) U32(v);
    }
    void Bytes(const void* data, std::size_t n) {
        auto p = static_cast<const std::uint8_t*>(data);
        bytes_.insert(bytes_.end(), p, p + n);
    }
    void Bytes(const std::vector<std::uint8_t>& b) { bytes_.insert(bytes_.end(), b.begin(), b.end()); }
    void Zeros(std::size_t n) { bytes_.insert(bytes_.end(), n, 0); }

    std::size_t Size() const { return bytes_.size(); }
    std::uint8_t* At(std::size_t pos) { return bytes_.data() + pos; }
    const std::vector<std::uint8_t>& Data() const { return bytes_; }
    std::vector<std::uint8_t> Take() { return std::move(bytes_); }

private:
    void Le(std::uint64_t v, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) bytes_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void Be(std::uint64_t v, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) bytes_.push_back(static_cast<std::uint8_t>(v >> (8 * (n - 1 - i))));
    }
    std::vector<std::uint8_t> bytes_;
};

}  // namespace ov::sim
