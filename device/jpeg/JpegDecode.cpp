// The decode loop: MCUs left to right, top to bottom, with restart intervals.
#include "device/jpeg/JpegBitReader.h"
#include "device/jpeg/JpegDecoder.h"
#include "device/jpeg/JpegHuffman.h"
#include "device/jpeg/JpegIdct.h"
#include "device/jpeg/JpegLayout.h"
#include "device/jpeg/JpegTables.h"

namespace ov::jpeg {
namespace {

constexpr std::size_t kBlockWords = 64;
// Magnitude categories above this carry no valid value; such data is corrupt.
constexpr unsigned kMaxCategory = 16;

// The s-bit value of a magnitude category, sign-extended as T.81 F.2.2.1 describes.
bool ReceiveExtend(JpegBitReader& bits, unsigned s, std::int32_t& value) {
    value = 0;
    if (s == 0) return true;
    if (s > kMaxCategory) return false;
    std::uint32_t v = 0;
    if (!bits.Bits(s, v)) return false;
    const std::uint32_t top = 1u << (s - 1);
    value = (v & top) ? static_cast<std::int32_t>(v) : static_cast<std::int32_t>(v) + 1 - (1 << s);
    return true;
}

// One 8 x 8 data unit into natural order.
bool DecodeBlock(const JpegDecoder& d, JpegScanComponent& c, JpegBitReader& bits, std::span<std::int32_t, 64> coef) {
    for (auto& v : coef) v = 0;
    std::uint8_t s = 0;
    std::int32_t diff = 0;
    if (!DecodeSymbol(d.huffman[c.dc], bits, s) || !ReceiveExtend(bits, s, diff)) return false;
    // Wrapping add: a corrupt stream may push the predictor anywhere, but never into undefined behaviour.
    c.predictor = static_cast<std::int32_t>(static_cast<std::uint32_t>(c.predictor) + static_cast<std::uint32_t>(diff));
    coef[0] = c.predictor;

    const JpegHuffmanTable& ac = d.huffman[c.ac];
    for (unsigned k = 1; k < 64;) {
        std::uint8_t rs = 0;
        if (!DecodeSymbol(ac, bits, rs)) return false;
        const unsigned run = rs >> 4;
        const unsigned size = rs & 15;
        if (size == 0) {
            if (run == 0) break;  // end of block
            k += run + 1;         // F0: sixteen zeros
            continue;
        }
        std::int32_t value = 0;
        if (!ReceiveExtend(bits, size, value)) return false;
        k += run;
        if (k > 63) break;  // a run past the last coefficient ends the block
        coef[kZigzagToNatural[k]] = value;
        ++k;
    }
    return true;
}

std::span<std::int32_t, 64> Block(std::span<std::int32_t> work, unsigned index) {
    return work.subspan(index * kBlockWords).first<64>();
}

// Writes the decoded blocks of the MCU at (mcuX, mcuY); rows at or below the picture's height are MCU
// padding and are dropped.
void WriteMcu(const JpegDecoder& d, std::span<const std::int32_t> work, std::uint32_t mcuX, std::uint32_t mcuY,
              std::span<std::uint8_t> picture) {
    const JpegMcuLayout& l = d.layout;
    const unsigned comps = l.outputComponents;
    auto sample = [&](unsigned block, unsigned x, unsigned y) -> std::int64_t {
        return work[block * kBlockWords + y * 8 + x];
    };
    for (unsigned py = 0; py < l.height; ++py) {
        const std::uint32_t row = mcuY * l.height + py;
        if (row >= d.height) break;
        for (unsigned px = 0; px < l.width; ++px) {
            const std::size_t at = std::size_t{row} * l.rowBytes + (std::size_t{mcuX} * l.width + px) * comps;
            // Block of this pixel among the luminance blocks (left, right; then lower left, lower right).
            const unsigned yBlock = (py / 8) * l.hFactor + px / 8;
            const std::int64_t y = sample(yBlock, px % 8, py % 8);
            switch (l.routine) {
            case JpegRoutine::Grey:
                picture[at] = SampleToByte(y + 128);
                break;
            case JpegRoutine::Direct:
                picture[at] = SampleToByte(y + 128);
                picture[at + 1] = SampleToByte(sample(1, px, py) + 128);
                picture[at + 2] = SampleToByte(sample(2, px, py) + 128);
                break;
            case JpegRoutine::Colour: {
                // Each chroma sample serves hFactor x vFactor pixels.
                const unsigned luma = unsigned{l.hFactor} * l.vFactor;
                const std::int64_t cb = sample(luma, px / l.hFactor, py / l.vFactor);
                const std::int64_t cr = sample(luma + 1, px / l.hFactor, py / l.vFactor);
                const std::int64_t yy = (y + 128) * 256;
                picture[at] = SampleToByte((yy + 359 * cr + 128) >> 8);
                picture[at + 1] = SampleToByte((yy - 88 * cb - 183 * cr + 128) >> 8);
                picture[at + 2] = SampleToByte((yy + 454 * cb + 128) >> 8);
                break;
            }
            }
        }
    }
}

bool AtRestartMarker(codec::ByteReader& in) {
    std::uint16_t marker = 0;
    return in.U16BE(marker) && (marker & 0xFFF0) == 0xFFD0;
}

}  // namespace

JpegDecodeResult JpegDecode(JpegDecoder& d, std::span<std::uint8_t> picture, std::span<std::int32_t> work) {
    const JpegMcuLayout& l = d.layout;
    if (!l.valid) return JpegDecodeResult::Refused;
    if (std::uint64_t{l.rowBytes} * d.height > picture.size()) return JpegDecodeResult::Refused;
    if (std::uint64_t{work.size()} * sizeof(std::int32_t) < d.workSize) return JpegDecodeResult::Refused;

    // Trees behind the blocks, in table order.
    std::size_t next = std::size_t{l.blocks} * kBlockWords;
    for (std::uint8_t i = 0; i < d.huffmanCount; ++i) {
        JpegHuffmanTable& t = d.huffman[i];
        t.child0 = work.subspan(next, t.codes + 1);
        t.child1 = work.subspan(next + t.codes + 1, t.codes + 1);
        next += 2 * (std::size_t{t.codes} + 1);
        BuildTree(t);
    }

    JpegBitReader bits(d.input);
    const std::uint32_t mcusAcross = (std::uint32_t{d.width} + l.width - 1) / l.width;
    const std::uint32_t mcusDown = (std::uint32_t{d.height} + l.height - 1) / l.height;
    std::uint32_t sinceRestart = 0;
    for (std::uint32_t my = 0; my < mcusDown; ++my) {
        for (std::uint32_t mx = 0; mx < mcusAcross; ++mx) {
            if (d.restartInterval != 0 && sinceRestart == d.restartInterval) {
                if (!AtRestartMarker(d.input)) return JpegDecodeResult::Stopped;
                sinceRestart = 0;
                bits.DropBits();
                for (auto& c : d.scan) c.predictor = 0;
            }
            for (std::uint8_t b = 0; b < l.blocks; ++b) {
                JpegScanComponent& c = d.scan[BlockComponent(l, b)];
                auto block = Block(work, b);
                if (!DecodeBlock(d, c, bits, block)) return JpegDecodeResult::Stopped;
                InverseDct(block, d.quant[c.quant].values);
            }
            WriteMcu(d, work, mx, my, picture);
            ++sinceRestart;
        }
    }
    return JpegDecodeResult::Complete;
}

}  // namespace ov::jpeg
