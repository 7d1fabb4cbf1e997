#pragma once
// Entropy-coded bits, most significant first, read through the bounded byte reader. A stuffed byte after
// FF is skipped. Once the data end, every read answers false.
#include <cstdint>

#include "base/ByteReader.h"

namespace ov::jpeg {

class JpegBitReader {
public:
    explicit JpegBitReader(codec::ByteReader& in) : in_(in) {}

    bool Bit(std::uint32_t& bit) {
        if (left_ == 0) {
            if (!in_.U8(current_)) return false;
            if (current_ == 0xFF) in_.Skip(1);
            left_ = 8;
        }
        --left_;
        bit = (current_ >> left_) & 1u;
        return true;
    }

    bool Bits(unsigned count, std::uint32_t& value) {
        value = 0;
        for (unsigned i = 0; i < count; ++i) {
            std::uint32_t bit = 0;
            if (!Bit(bit)) return false;
            value = (value << 1) | bit;
        }
        return true;
    }

    // Drops what is left of the current byte (at a restart marker).
    void DropBits() { left_ = 0; }

private:
    codec::ByteReader& in_;
    std::uint8_t current_ = 0;
    unsigned left_ = 0;
};

}  // namespace ov::jpeg
