#pragma once
// Where a JPEG ends: its length through its end-of-image marker, found by walking its segments and
// entropy-coded data with the bounded reader. A buffer may hold stale bytes behind the picture, and an
// answer cut short holds no end at all: only a whole JPEG has a length.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "base/ByteReader.h"

namespace ov::codec {

namespace jpegextent {

inline constexpr std::uint8_t kMarker = 0xFF;
inline constexpr std::uint8_t kStartOfImage = 0xD8;
inline constexpr std::uint8_t kEndOfImage = 0xD9;
inline constexpr std::uint8_t kStartOfScan = 0xDA;

inline bool Restart(std::uint8_t marker) { return marker >= 0xD0 && marker <= 0xD7; }
inline bool Standalone(std::uint8_t marker) { return marker == 0x01 || Restart(marker); }

// Moves past entropy-coded bytes to the next marker's FF; false at the end of the data.
inline bool SkipScanData(ByteReader& in) {
    std::uint8_t byte = 0, next = 0;
    while (in.PeekU8(0, byte)) {
        if (byte == kMarker && in.PeekU8(1, next) && next != 0x00 && !Restart(next)) return true;
        in.Skip(byte == kMarker && in.PeekU8(1, next) ? 2 : 1);
    }
    return false;
}

}  // namespace jpegextent

// Whether the bytes start with a JPEG's start-of-image marker.
inline bool StartsJpeg(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 2 && bytes[0] == jpegextent::kMarker && bytes[1] == jpegextent::kStartOfImage;
}

// The length of the JPEG at the start of the bytes, through its end-of-image marker. Nothing when the
// bytes do not hold one whole JPEG.
inline std::optional<std::size_t> JpegLength(std::span<const std::uint8_t> bytes) {
    using namespace jpegextent;
    if (!StartsJpeg(bytes)) return std::nullopt;
    ByteReader in(bytes);
    in.Skip(2);
    for (;;) {
        std::uint8_t byte = 0;
        if (!in.U8(byte)) return std::nullopt;
        if (byte != kMarker) return std::nullopt;  // a segment must start with a marker
        std::uint8_t marker = kMarker;
        while (marker == kMarker)  // fill bytes
            if (!in.U8(marker)) return std::nullopt;
        if (marker == kEndOfImage) return in.Position();
        if (Standalone(marker)) continue;
        std::uint16_t length = 0;
        if (!in.U16BE(length) || length < 2 || !in.Skip(length - 2u)) return std::nullopt;
        if (marker == kStartOfScan && !SkipScanData(in)) return std::nullopt;
    }
}

}  // namespace ov::codec
