/*
 * Walks a JPEG from its start marker to its end marker with a bounds-checked reader, so a picture
 * followed by stale bytes can be cut to its true length. Header segments are jumped by their
 * length field; scan data has none and is searched byte by byte.
 */
#include "base/ByteReader.h"
#include "tools/samplehost/JpegExtent.h"

namespace ov::samplehost {

namespace {

constexpr std::uint8_t kMarker = 0xFF;
constexpr std::uint8_t kStartOfImage = 0xD8;
constexpr std::uint8_t kEndOfImage = 0xD9;
constexpr std::uint8_t kStartOfScan = 0xDA;

bool Standalone(std::uint8_t marker) { return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7); }

// Moves past entropy-coded bytes to the next marker's FF; false at the end of the data.
bool SkipScanData(codec::ByteReader& in) {
    std::uint8_t byte = 0, next = 0;
    while (in.PeekU8(0, byte)) {
        // In scan data FF 00 is a stuffed data byte and FF D0 to FF D7 are restart markers, so
        // neither ends the scan.
        if (byte == kMarker && in.PeekU8(1, next) && next != 0x00 && !(next >= 0xD0 && next <= 0xD7)) return true;
        in.Skip(byte == kMarker && in.PeekU8(1, next) ? 2 : 1);
    }
    return false;
}

}  // namespace

std::optional<std::size_t> JpegLength(std::span<const std::uint8_t> bytes) {
    codec::ByteReader in(bytes);
    std::uint8_t b0 = 0, b1 = 0;
    if (!in.U8(b0) || !in.U8(b1) || b0 != kMarker || b1 != kStartOfImage) return std::nullopt;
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
        // The length counts its own two bytes: 16 leaves 14 to skip, and below 2 the subtraction
        // would wrap.
        if (!in.U16BE(length) || length < 2 || !in.Skip(length - 2u)) return std::nullopt;
        if (marker == kStartOfScan && !SkipScanData(in)) return std::nullopt;
    }
}

}  // namespace ov::samplehost
