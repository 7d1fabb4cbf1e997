// Marker scan up to and including the first scan header.
#include "device/jpeg/JpegDecoder.h"
#include "device/jpeg/JpegLayout.h"
#include "device/jpeg/JpegTables.h"

namespace ov::jpeg {
namespace {

using codec::ByteReader;

constexpr std::uint16_t kSoi = 0xFFD8;
constexpr std::uint16_t kEoi = 0xFFD9;
constexpr std::uint16_t kSof0 = 0xFFC0;
constexpr std::uint16_t kDht = 0xFFC4;
constexpr std::uint16_t kDqt = 0xFFDB;
constexpr std::uint16_t kDri = 0xFFDD;
constexpr std::uint16_t kSos = 0xFFDA;

// The segment after a marker: its big-endian length counts its own two bytes and must reach `minimum`.
bool ReadSegment(ByteReader& in, std::uint16_t minimum, ByteReader& segment) {
    std::uint16_t length = 0;
    if (!in.U16BE(length) || length < minimum) return false;
    // Every caller passes a minimum of at least 2, so the subtraction cannot wrap. A length of 67
    // leaves a 65-byte payload.
    segment = in.Sub(length - 2u);
    return in.Ok();
}

// Records the frame's size and components; the quantisation table numbers stay unresolved until
// the scan, because the tables may arrive after the frame. A count of 0 gets through here, but no
// scan selector can then match, so ReadScan refuses it.
bool ReadFrame(JpegDecoder& d, ByteReader& seg) {
    std::uint8_t precision = 0;
    std::uint8_t count = 0;
    if (!seg.U8(precision) || !seg.U16BE(d.height) || !seg.U16BE(d.width) || !seg.U8(count)) return false;
    // Has covers the three bytes of each component up front, which is why the reads in the loop go
    // unchecked.
    if (precision != 8 || count > 3 || !seg.Has(3u * count)) return false;
    for (std::uint8_t i = 0; i < count; ++i) {
        JpegFrameComponent& c = d.frame[i];
        seg.U8(c.id);
        seg.U8(c.sampling);
        seg.U8(c.quantTable);
    }
    d.frameComponentCount = count;
    d.outputComponents = count == 1 ? 1 : 3;
    return seg.Ok();
}

// One segment may carry several tables of 65 bytes each, an identifier byte and 64 values: a
// 130-byte payload yields two.
bool ReadQuantTables(JpegDecoder& d, ByteReader& seg) {
    if (seg.Remaining() < 65) return false;
    while (seg.Remaining() > 64) {
        // Tables are appended, not replaced, so a redefinition also uses up a slot and a fourth
        // table fails the picture.
        if (d.quantCount == 3) return false;
        std::uint8_t pq = 0;
        seg.U8(pq);
        if (pq & 0x10) return false;  // 16-bit tables are not supported
        JpegQuantTable& t = d.quant[d.quantCount];
        t.id = pq & 0x0F;
        for (int k = 0; k < 64; ++k) {
            std::uint8_t q = 0;
            seg.U8(q);
            const int natural = kZigzagToNatural[k];
            // The inverse DCT has no scaling step of its own. Its scale factors are folded into
            // the table here, once per picture instead of once per block, and the values move from
            // zigzag to natural order to match the coefficients.
            t.values[natural] = (std::int32_t{q} * kAanScale[natural]) >> 12;
        }
        ++d.quantCount;
    }
    return true;
}

bool ReadHuffmanTables(JpegDecoder& d, ByteReader& seg) {
    // A table needs its class byte, 16 counts and at least one symbol, hence more than 17 bytes.
    while (seg.Remaining() > 17) {
        if (d.huffmanCount == 6) return false;
        JpegHuffmanTable& t = d.huffman[d.huffmanCount];
        // The record may hold a table of an earlier picture, including spans into work memory that
        // is gone.
        t = JpegHuffmanTable{};
        seg.U8(t.classAndId);
        std::uint32_t n = 0;
        for (auto& count : t.counts) {
            seg.U8(count);
            n += count;
        }
        // The symbols are not copied, so the stream's bytes must stay alive until JpegDecode has
        // finished. The total n can reach 16 x 255 = 4080; a count larger than the segment fails
        // on the next line.
        t.symbols = seg.Take(n);
        if (seg.Failed()) return false;
        t.codes = n;
        // Values up to 255 in the tree are symbols and 256 upwards are nodes. The limit is
        // exclusive: 12 codes allow nodes 256 to 267.
        t.nextNode = 256;
        t.nodeLimit = 256 + n;
        ++d.huffmanCount;
    }
    return true;
}

bool ReadRestartInterval(JpegDecoder& d, ByteReader& seg) { return seg.U16BE(d.restartInterval); }

// Index of the last table with the given identifier; defined later wins, as a redefinition should.
template <class Table, class Key>
int FindTable(const Table* tables, std::uint8_t count, Key key) {
    for (int i = count - 1; i >= 0; --i)
        if (key(tables[i])) return i;
    return -1;
}

// Resolves the identifiers of the scan header to indexes into the decoder's arrays, so that
// decoding needs no lookups. The frame and the tables must therefore precede the scan.
bool ReadScan(JpegDecoder& d, ByteReader& seg) {
    std::uint8_t count = 0;
    if (!seg.U8(count) || (count != 1 && count != 3)) return false;
    std::uint8_t sampling[3] = {};
    std::uint8_t firstId = 0;
    for (std::uint8_t i = 0; i < count; ++i) {
        std::uint8_t selector = 0;
        std::uint8_t tables = 0;
        if (!seg.U8(selector) || !seg.U8(tables)) return false;
        const int fc =
            FindTable(d.frame, d.frameComponentCount, [&](const JpegFrameComponent& c) { return c.id == selector; });
        if (fc < 0) return false;
        const JpegFrameComponent& frame = d.frame[fc];
        const int q =
            FindTable(d.quant, d.quantCount, [&](const JpegQuantTable& t) { return t.id == frame.quantTable; });
        // The header byte holds the DC table in its high half and the AC table in its low half,
        // while classAndId marks AC with 0x10. A byte of 0x01 thus looks for 0x00 and 0x11.
        const std::uint8_t dcKey = static_cast<std::uint8_t>(tables >> 4);
        const std::uint8_t acKey = static_cast<std::uint8_t>(0x10 | (tables & 0x0F));
        const int dc =
            FindTable(d.huffman, d.huffmanCount, [&](const JpegHuffmanTable& t) { return t.classAndId == dcKey; });
        const int ac =
            FindTable(d.huffman, d.huffmanCount, [&](const JpegHuffmanTable& t) { return t.classAndId == acKey; });
        if (q < 0 || dc < 0 || ac < 0) return false;
        d.scan[i] = JpegScanComponent{static_cast<std::uint8_t>(q), static_cast<std::uint8_t>(dc),
                                      static_cast<std::uint8_t>(ac), 0};
        sampling[i] = frame.sampling;
        if (i == 0) firstId = frame.id;
    }
    std::uint8_t spectralStart = 0xFF;
    std::uint8_t spectralEnd = 0;
    std::uint8_t approximation = 0xFF;
    if (!seg.U8(spectralStart) || !seg.U8(spectralEnd) || !seg.U8(approximation)) return false;
    // Only a scan carrying all 64 coefficients at full precision is accepted; DecodeBlock has no
    // way to continue a partial one.
    if (spectralStart != 0 || spectralEnd != 63 || approximation != 0) return false;

    JpegMcuLayout layout = SelectLayout(count, sampling, firstId);
    if (!layout.valid) return false;
    // Rounds up to whole MCUs, so a row includes padding on the right. A width of 100 with
    // 16-pixel MCUs gives (100 + 15) / 16 = 7 MCUs, or 112 pixels, and 336 bytes at three
    // components. Callers must step rows by this length, not by the width.
    const std::uint32_t mcusAcross = (std::uint32_t{d.width} + layout.width - 1) / layout.width;
    layout.rowBytes = layout.outputComponents * mcusAcross * layout.width;
    d.scanCount = count;
    d.layout = layout;
    // The layout decides how many bytes a pixel takes (a single-component scan of a colour frame is grey).
    d.outputComponents = layout.outputComponents;
    return true;
}

// Rewinds the input to the start of the stream and resets the counts. Old table entries stay in
// the arrays, but nothing at or beyond a count is read.
void ClearState(JpegDecoder& d) {
    d.input = ByteReader(d.stream.data, d.stream.size);
    d.width = d.height = 0;
    d.frameComponentCount = 0;
    d.outputComponents = 0;
    d.quantCount = 0;
    d.huffmanCount = 0;
    d.restartInterval = 0;
    d.scanCount = 0;
    d.layout = JpegMcuLayout{};
    d.workSize = 0;
}

}  // namespace

void JpegInitStream(JpegStream& stream, const void* data, std::size_t size) {
    stream.data = data;
    // Null data becomes an empty stream, so the first header read fails.
    stream.size = data ? size : 0;
}

bool JpegSetInput(JpegDecoder& decoder, const JpegStream& stream) {
    // The stream has to be stored first, because ClearState builds the reader from it.
    decoder.stream = stream;
    ClearState(decoder);
    return true;
}

// On success the input stands right behind the scan header, where JpegDecode picks up the
// entropy-coded data. The output parameters are written only on success.
bool JpegReadHeaders(JpegDecoder& d, std::uint16_t& width, std::uint16_t& height, std::uint32_t& outputComponents,
                     std::uint32_t& workSize) {
    ClearState(d);
    ByteReader& in = d.input;
    std::uint16_t marker = 0;
    if (!in.U16BE(marker) || marker != kSoi) return false;
    for (;;) {
        // Markers are byte pairs; fill bytes are not skipped.
        if (!in.U16BE(marker)) return false;
        ByteReader seg;
        // Inside the switch, continue moves on to the next marker, while the break of the scan
        // case reaches the break below and leaves the loop.
        switch (marker) {
        case kSoi:
            continue;
        case kEoi:
            return false;  // no scan: nothing to decode
        case kSof0:
            if (!ReadSegment(in, 8, seg) || !ReadFrame(d, seg)) return false;
            continue;
        case kDht:
            if (!ReadSegment(in, 3, seg) || !ReadHuffmanTables(d, seg)) return false;
            continue;
        case kDqt:
            if (!ReadSegment(in, 3, seg) || !ReadQuantTables(d, seg)) return false;
            continue;
        case kDri:
            if (!ReadSegment(in, 4, seg) || !ReadRestartInterval(d, seg)) return false;
            continue;
        case kSos:
            if (!ReadSegment(in, 3, seg) || !ReadScan(d, seg)) return false;
            break;
        // A frame type skipped here records no components, so without a baseline frame the later
        // scan is refused.
        default:  // other frame types, application and comment segments, ...
            if (!ReadSegment(in, 2, seg)) return false;
            continue;
        }
        break;
    }
    // Must match how JpegDecode divides the memory: 64 four-byte words per block, then two child
    // arrays of codes + 1 words per table. Six blocks and tables of 12, 12, 162 and 162 codes need
    // 1536 + 2816 = 4352 bytes.
    std::uint32_t size = 256u * d.layout.blocks;
    for (std::uint8_t i = 0; i < d.huffmanCount; ++i) size += 8 * d.huffman[i].codes + 8;
    d.workSize = size;
    width = d.width;
    height = d.height;
    outputComponents = d.outputComponents;
    workSize = size;
    return true;
}

}  // namespace ov::jpeg
