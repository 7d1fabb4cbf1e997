#pragma once
// Baseline JPEG decoder for camera thumbnails: Huffman-coded 8-bit frames with one or three components,
// the sampling layouts grey, 1x1, 2x1 and 2x2, restart intervals, a scaled integer (AAN) inverse DCT
// and YCbCr to RGB with chroma replication. No global state: one JpegDecoder record serves one picture.
//
// Calling order:
//   JpegStream s; JpegInitStream(s, bytes, size);
//   JpegDecoder d; JpegSetInput(d, s);
//   if (JpegReadHeaders(d, w, h, comps, workSize)) {
//       std::vector<std::int32_t> work(workSize / 4);
//       JpegDecode(d, picture, work);   // picture: rows of comps x padded width bytes, top row first
//   }
// The bytes are only read through the bounded ByteReader; nothing is read past `size` and nothing is
// written past the picture span.
#include <cstddef>
#include <cstdint>
#include <span>

#include "base/ByteReader.h"

namespace ov::jpeg {

struct JpegStream {
    const void* data = nullptr;
    std::size_t size = 0;
};

struct JpegFrameComponent {
    std::uint8_t id = 0;
    std::uint8_t sampling = 0;  // horizontal factor << 4 | vertical factor
    std::uint8_t quantTable = 0;
};

struct JpegQuantTable {
    std::uint8_t id = 0;
    std::int32_t values[64] = {};  // natural order, prescaled for the AAN inverse DCT
};

struct JpegHuffmanTable {
    std::uint8_t classAndId = 0;  // class << 4 | identifier; class 0 = DC, 1 = AC
    std::uint8_t counts[16] = {};
    std::span<const std::uint8_t> symbols;  // view into the input stream
    std::uint32_t codes = 0;
    std::uint32_t nextNode = 256;
    std::uint32_t nodeLimit = 256;
    std::span<std::int32_t> child0;  // both in the work memory, n + 1 entries each
    std::span<std::int32_t> child1;
};

struct JpegScanComponent {
    std::uint8_t quant = 0;  // indexes into JpegDecoder::quant / huffman
    std::uint8_t dc = 0;
    std::uint8_t ac = 0;
    std::int32_t predictor = 0;
};

enum class JpegRoutine : std::uint8_t { Grey, Direct, Colour };

struct JpegMcuLayout {
    bool valid = false;
    std::uint8_t width = 0;  // pixels
    std::uint8_t height = 0;
    std::uint8_t blocks = 0;
    std::uint8_t hFactor = 1;  // luminance blocks across and down (Colour)
    std::uint8_t vFactor = 1;
    JpegRoutine routine = JpegRoutine::Grey;
    std::uint8_t outputComponents = 0;
    std::uint32_t rowBytes = 0;
};

struct JpegDecoder {
    JpegStream stream;
    codec::ByteReader input;

    std::uint16_t width = 0;
    std::uint16_t height = 0;
    std::uint8_t frameComponentCount = 0;
    JpegFrameComponent frame[3];
    std::uint8_t outputComponents = 0;

    std::uint8_t quantCount = 0;
    JpegQuantTable quant[3];
    std::uint8_t huffmanCount = 0;
    JpegHuffmanTable huffman[6];

    std::uint16_t restartInterval = 0;
    std::uint8_t scanCount = 0;
    JpegScanComponent scan[3];
    JpegMcuLayout layout;
    std::uint32_t workSize = 0;
};

enum class JpegDecodeResult {
    Refused,   // nothing written: no scan read, work memory too small, or the picture does not fit
    Complete,  // every MCU decoded
    Stopped,   // a restart marker was missing or the data ended; the rest of the picture is not written
};

void JpegInitStream(JpegStream& stream, const void* data, std::size_t size);
bool JpegSetInput(JpegDecoder& decoder, const JpegStream& stream);

// Reads the markers up to and including the first scan header. workSize is in bytes (a multiple of 4).
// False for anything this decoder cannot decode, and for an end of image before any scan.
bool JpegReadHeaders(JpegDecoder& decoder, std::uint16_t& width, std::uint16_t& height, std::uint32_t& outputComponents,
                     std::uint32_t& workSize);

// Decodes the scan. Rows below the picture's height that the last MCU row would cover are not written;
// a picture whose rows (height x padded row length) need more than `picture` is refused.
JpegDecodeResult JpegDecode(JpegDecoder& decoder, std::span<std::uint8_t> picture, std::span<std::int32_t> work);

}  // namespace ov::jpeg
