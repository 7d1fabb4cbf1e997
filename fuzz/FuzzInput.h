#pragma once
// The harnesses' own choices (which property, which operation, how long a buffer) are taken from the
// front of the fuzzer's input through the bounded reader; a choice past the end reads as 0.
#include "base/ByteReader.h"
#include <cstddef>
#include <cstdint>
#include <span>

namespace ov::fuzz {

class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : in_(data, size) {}

    std::uint8_t U8() {
        std::uint8_t v = 0;
        in_.U8(v);
        return v;
    }
    std::uint16_t U16() {
        std::uint16_t v = 0;
        in_.U16(v);
        return v;
    }
    std::uint32_t U32() {
        std::uint32_t v = 0;
        in_.U32(v);
        return v;
    }
    // Up to n of the next bytes.
    std::span<const std::uint8_t> Bytes(std::size_t n) { return in_.Take(n < in_.Remaining() ? n : in_.Remaining()); }
    std::span<const std::uint8_t> Rest() { return in_.Take(in_.Remaining()); }
    // Every byte used, or a choice read past the end.
    bool AtEnd() const { return in_.AtEnd() || in_.Failed(); }

private:
    codec::ByteReader in_;
};

}  // namespace ov::fuzz
