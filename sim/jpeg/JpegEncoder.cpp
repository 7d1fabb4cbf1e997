/*
 * Turns an RGB image into a complete baseline JPEG stream, held in memory. EncodeJpeg converts the
 * pixels to planes padded to whole MCUs, writes the header segments, then passes the blocks to
 * ScanEncoder, which transforms, quantises and Huffman-codes them through BitWriter into the same
 * output vector. Header and scan are built from the same quantiser arrays, Huffman specs and
 * sampling factors, and must stay in step, since a decoder has just the header to go by. Blocks
 * have to be coded in MCU order, because each DC value is stored as a difference from the previous
 * block of its component.
 */
#include "sim/jpeg/JpegEncoder.h"

#include <algorithm>
#include <array>

namespace ov::sim {

namespace {

// Maps zigzag position to natural index (row * 8 + column): kZigzag[2] = 8 is row 1, column 0. The
// quantisation tables and the coefficients both go out through it, so their orders agree.
constexpr std::array<std::uint8_t, 64> kZigzag = {0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,
                                                  12, 19, 26, 33, 40, 48, 41, 34, 27, 20, 13, 6,  7,  14, 21, 28,
                                                  35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51,
                                                  58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

// Annex K.1, natural order.
constexpr std::array<std::uint8_t, 64> kLumaQuant = {
    16, 11,  10,  16, 24, 40, 51, 61, 12,  12,  14,  19,  26, 58, 60, 55,  14,  13,  16,  24, 40, 57,
    69, 56,  14,  17, 22, 29, 51, 87, 80,  62,  18,  22,  37, 56, 68, 109, 103, 77,  24,  35, 55, 64,
    81, 104, 113, 92, 49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98,  112, 100, 103, 99};
constexpr std::array<std::uint8_t, 64> kChromaQuant = {17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99,
                                                       24, 26, 56, 99, 99, 99, 99, 99, 47, 66, 99, 99, 99, 99, 99, 99,
                                                       99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99,
                                                       99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99};

// Annex K.3: code-length counts (1..16) and symbols.
struct HuffSpec {
    // counts[n - 1] is the number of codes of n bits. The counts must add up to symbols.size(),
    // since BuildCodes indexes symbols without a check.
    std::array<std::uint8_t, 16> counts;
    std::vector<std::uint8_t> symbols;
};
// A DC symbol is the bit count of the difference. With 8-bit samples and a quantiser of 1 the
// difference stays within 2040 either way, which needs 11 bits, so symbols 0 to 11 suffice.
const HuffSpec kDcLuma = {{0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}};
const HuffSpec kDcChroma = {{0, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}};
// An AC symbol holds the run of zeros before a coefficient in its high nibble and the
// coefficient's bit count in the low one. 0x00 ends a block early and 0xF0 stands for sixteen
// zeros.
const HuffSpec kAcLuma = {
    {0, 2, 1, 3, 3, 2, 4, 3, 5, 5, 4, 4, 0, 0, 1, 0x7d},
    {0x01, 0x02, 0x03, 0x00, 0x04, 0x11, 0x05, 0x12, 0x21, 0x31, 0x41, 0x06, 0x13, 0x51, 0x61, 0x07, 0x22, 0x71,
     0x14, 0x32, 0x81, 0x91, 0xa1, 0x08, 0x23, 0x42, 0xb1, 0xc1, 0x15, 0x52, 0xd1, 0xf0, 0x24, 0x33, 0x62, 0x72,
     0x82, 0x09, 0x0a, 0x16, 0x17, 0x18, 0x19, 0x1a, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2a, 0x34, 0x35, 0x36, 0x37,
     0x38, 0x39, 0x3a, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4a, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59,
     0x5a, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6a, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7a, 0x83,
     0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8a, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0x9a, 0xa2, 0xa3,
     0xa4, 0xa5, 0xa6, 0xa7, 0xa8, 0xa9, 0xaa, 0xb2, 0xb3, 0xb4, 0xb5, 0xb6, 0xb7, 0xb8, 0xb9, 0xba, 0xc2, 0xc3,
     0xc4, 0xc5, 0xc6, 0xc7, 0xc8, 0xc9, 0xca, 0xd2, 0xd3, 0xd4, 0xd5, 0xd6, 0xd7, 0xd8, 0xd9, 0xda, 0xe1, 0xe2,
     0xe3, 0xe4, 0xe5, 0xe6, 0xe7, 0xe8, 0xe9, 0xea, 0xf1, 0xf2, 0xf3, 0xf4, 0xf5, 0xf6, 0xf7, 0xf8, 0xf9, 0xfa}};
const HuffSpec kAcChroma = {
    {0, 2, 1, 2, 4, 4, 3, 4, 7, 5, 4, 4, 0, 1, 2, 0x77},
    {0x00, 0x01, 0x02, 0x03, 0x11, 0x04, 0x05, 0x21, 0x31, 0x06, 0x12, 0x41, 0x51, 0x07, 0x61, 0x71, 0x13, 0x22,
     0x32, 0x81, 0x08, 0x14, 0x42, 0x91, 0xa1, 0xb1, 0xc1, 0x09, 0x23, 0x33, 0x52, 0xf0, 0x15, 0x62, 0x72, 0xd1,
     0x0a, 0x16, 0x24, 0x34, 0xe1, 0x25, 0xf1, 0x17, 0x18, 0x19, 0x1a, 0x26, 0x27, 0x28, 0x29, 0x2a, 0x35, 0x36,
     0x37, 0x38, 0x39, 0x3a, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4a, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58,
     0x59, 0x5a, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6a, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7a,
     0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8a, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0x9a,
     0xa2, 0xa3, 0xa4, 0xa5, 0xa6, 0xa7, 0xa8, 0xa9, 0xaa, 0xb2, 0xb3, 0xb4, 0xb5, 0xb6, 0xb7, 0xb8, 0xb9, 0xba,
     0xc2, 0xc3, 0xc4, 0xc5, 0xc6, 0xc7, 0xc8, 0xc9, 0xca, 0xd2, 0xd3, 0xd4, 0xd5, 0xd6, 0xd7, 0xd8, 0xd9, 0xda,
     0xe2, 0xe3, 0xe4, 0xe5, 0xe6, 0xe7, 0xe8, 0xe9, 0xea, 0xf2, 0xf3, 0xf4, 0xf5, 0xf6, 0xf7, 0xf8, 0xf9, 0xfa}};

// Code and length per symbol, built as Annex C describes.
struct HuffCodes {
    std::array<std::uint16_t, 256> code{};
    std::array<std::uint8_t, 256> length{};
};

// Codes of one length are consecutive, and a 0 bit is appended when moving to the next length. For
// kDcLuma, symbol 0 gets 00, symbols 1 to 5 get 010 to 110, and symbol 6 gets 1110. A symbol
// absent from the spec keeps length 0, for which BitWriter::Put writes nothing.
HuffCodes BuildCodes(const HuffSpec& spec) {
    HuffCodes c;
    std::uint16_t code = 0;
    std::size_t k = 0;
    for (int len = 1; len <= 16; ++len) {
        for (int i = 0; i < spec.counts[len - 1]; ++i) {
            std::uint8_t sym = spec.symbols[k++];
            c.code[sym] = code++;
            c.length[sym] = static_cast<std::uint8_t>(len);
        }
        code <<= 1;
    }
    return c;
}

class BitWriter {
public:
    explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out) {}
    // Appends the low n bits (n <= 16), most significant first.
    void Put(std::uint32_t bits, int n) {
        // Fewer than 8 bits are pending between calls, so adding up to 16 makes at most 23 and
        // fits the 32-bit accumulator. The mask stops stray high bits of the argument from
        // overwriting pending ones.
        acc_ = (acc_ << n) | (bits & ((1u << n) - 1));
        used_ += n;
        // Whole bytes leave from the top: 5 pending bits plus 9 new ones make 14, so one byte goes
        // out and 6 bits stay.
        while (used_ >= 8) {
            used_ -= 8;
            Emit(static_cast<std::uint8_t>(acc_ >> used_));
        }
        acc_ &= (1u << used_) - 1;
    }
    // With 3 bits pending this puts five 1 bits, which completes the byte and leaves nothing
    // pending, so a second call adds nothing.
    void Flush() {
        // Pad the last byte with 1 bits.
        if (used_ > 0) Put((1u << (8 - used_)) - 1, 8 - used_);
    }

private:
    // Inside scan data a bare 0xFF would be read as the start of a marker; the zero after it tells
    // the decoder that it is data. Markers and header segments therefore bypass this class and go
    // straight to the vector.
    void Emit(std::uint8_t byte) {
        out_.push_back(byte);
        if (byte == 0xFF) out_.push_back(0x00);  // byte stuffing
    }
    std::vector<std::uint8_t>& out_;
    std::uint32_t acc_ = 0;
    int used_ = 0;
};

void Marker(std::vector<std::uint8_t>& out, std::uint8_t m) {
    out.push_back(0xFF);
    out.push_back(m);
}
// JPEG stores 16-bit values high byte first. Higher bits of v are dropped, so callers must keep it
// within 65535.
void Be16(std::vector<std::uint8_t>& out, unsigned v) {
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

// Quality 50 gives scale 100 and leaves the table as it is; lower values coarsen it, higher ones
// refine it. At quality 75 the scale is 50 and an entry of 16 becomes (800 + 50) / 100 = 8. The
// lower clamp prevents a zero divisor at quality 100, where the scale is 0; the upper one keeps
// entries within the 8 bits they are written with.
std::array<std::uint8_t, 64> ScaleQuant(const std::array<std::uint8_t, 64>& base, int quality) {
    quality = std::clamp(quality, 1, 100);
    int scale = quality < 50 ? 5000 / quality : 200 - quality * 2;
    std::array<std::uint8_t, 64> q{};
    for (int i = 0; i < 64; ++i) q[i] = static_cast<std::uint8_t>(std::clamp((base[i] * scale + 50) / 100, 1, 255));
    return q;
}

// Forward DCT of one 8x8 block in place (Arai, Agui and Nakajima, floating point): the outputs are
// the DCT coefficients scaled by the AAN factors, which the quantisation divisors take out again.
void ForwardDct(float* d) {
    for (int pass = 0; pass < 2; ++pass) {
        const int step = pass == 0 ? 1 : 8;  // rows, then columns
        const int next = pass == 0 ? 8 : 1;
        for (int k = 0; k < 8; ++k) {
            float* p = d + k * next;
            // All eight inputs are read into sums and differences before any output is stored,
            // which is what lets the pass work in place.
            float tmp0 = p[0 * step] + p[7 * step], tmp7 = p[0 * step] - p[7 * step];
            float tmp1 = p[1 * step] + p[6 * step], tmp6 = p[1 * step] - p[6 * step];
            float tmp2 = p[2 * step] + p[5 * step], tmp5 = p[2 * step] - p[5 * step];
            float tmp3 = p[3 * step] + p[4 * step], tmp4 = p[3 * step] - p[4 * step];
            // The even outputs 0, 2, 4 and 6 come from the sums alone.
            float tmp10 = tmp0 + tmp3, tmp13 = tmp0 - tmp3;
            float tmp11 = tmp1 + tmp2, tmp12 = tmp1 - tmp2;
            p[0 * step] = tmp10 + tmp11;
            p[4 * step] = tmp10 - tmp11;
            float z1 = (tmp12 + tmp13) * 0.707106781f;
            p[2 * step] = tmp13 + z1;
            p[6 * step] = tmp13 - z1;
            // The odd outputs come from the differences tmp4 to tmp7. tmp10 to tmp12 can be reused
            // because the even outputs are already stored.
            tmp10 = tmp4 + tmp5;
            tmp11 = tmp5 + tmp6;
            tmp12 = tmp6 + tmp7;
            float z5 = (tmp10 - tmp12) * 0.382683433f;
            float z2 = 0.541196100f * tmp10 + z5;
            float z4 = 1.306562965f * tmp12 + z5;
            float z3 = tmp11 * 0.707106781f;
            float z11 = tmp7 + z3, z13 = tmp7 - z3;
            p[5 * step] = z13 + z2;
            p[3 * step] = z13 - z2;
            p[1 * step] = z11 + z4;
            p[7 * step] = z11 - z4;
        }
    }
}

// 1 / (quantiser x AAN scale of the row x AAN scale of the column x 8), natural order.
std::array<float, 64> Divisors(const std::array<std::uint8_t, 64>& q) {
    // Folding the scale factors into the divisor leaves one multiplication per coefficient. A flat
    // block of 100 leaves ForwardDct with 6400 at index 0; with a quantiser of 16 the divisor is
    // 1/128 and the result 50, the same as the true coefficient 800 divided by 16.
    static const double kAan[8] = {1.0, 1.387039845, 1.306562965, 1.175875602,
                                   1.0, 0.785694958, 0.541196100, 0.275899379};
    std::array<float, 64> out{};
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col)
            out[row * 8 + col] = static_cast<float>(1.0 / (q[row * 8 + col] * kAan[row] * kAan[col] * 8.0));
    return out;
}

// Rounds half away from zero, without the library call (it runs for every sample and coefficient).
inline int Round(float x) { return static_cast<int>(x >= 0 ? x + 0.5f : x - 0.5f); }
// The clamp is needed even for valid pixels: pure blue gives Cb = 127.5 + 128 = 255.5, which
// rounds to 256.
inline std::uint8_t ToByte(float x) { return static_cast<std::uint8_t>(std::clamp(Round(x), 0, 255)); }

// Number of bits in the magnitude, the size category of JPEG: 0 gives 0, -5 gives 3, 8 gives 4.
int BitCount(int v) {
    v = v < 0 ? -v : v;
    int n = 0;
    while (v) {
        ++n;
        v >>= 1;
    }
    return n;
}

struct Plane {
    int width = 0, height = 0;  // padded to whole MCUs
    // Row by row, one byte per sample; width is also the stride.
    std::vector<std::uint8_t> samples;
    std::uint8_t At(int x, int y) const { return samples[static_cast<std::size_t>(y) * width + x]; }
};

// One BitWriter serves the whole scan, as codes run on across block borders without byte
// alignment. Finish comes once, after the last block.
class ScanEncoder {
public:
    explicit ScanEncoder(std::vector<std::uint8_t>& out) : bits_(out) {}

    // bx and by are the sample coordinates of the block's top left corner, not block indices. The
    // whole 8x8 block must lie inside the plane, which the padding to whole MCUs ensures. pred
    // belongs to the caller, one per component, and is updated here for the next block.
    void Block(const Plane& p, int bx, int by, const std::array<float, 64>& inverse, const HuffCodes& dc,
               const HuffCodes& ac, int& pred) {
        float coef[64];
        for (int y = 0; y < 8; ++y) {
            const std::uint8_t* row = &p.samples[static_cast<std::size_t>(by + y) * p.width + bx];
            // Moves samples from 0..255 to -128..127, the level shift a decoder undoes after its
            // inverse transform.
            for (int x = 0; x < 8; ++x) coef[y * 8 + x] = static_cast<float>(row[x]) - 128.0f;
        }
        ForwardDct(coef);
        int zz[64];
        for (int i = 0; i < 64; ++i) {
            int n = kZigzag[i];
            zz[i] = Round(coef[n] * inverse[n]);
        }
        // The prediction is the quantised value, not the exact one, because that is what the
        // decoder has too.
        int diff = zz[0] - pred;
        pred = zz[0];
        int s = BitCount(diff);
        bits_.Put(dc.code[s], dc.length[s]);
        // Negative values are sent as value + 2^s - 1, so their first bit is 0: with s = 3, 5 goes
        // out as 101 and -5 as 2, or 010. A difference of 0 needs no extra bits.
        if (s) bits_.Put(static_cast<std::uint32_t>(diff < 0 ? diff + (1 << s) - 1 : diff), s);
        int run = 0;
        for (int i = 1; i < 64; ++i) {
            if (zz[i] == 0) {
                ++run;
                continue;
            }
            // The run field has four bits, so longer runs are split: 35 zeros become two 0xF0
            // symbols and a run of 3. This happens only once a nonzero coefficient follows;
            // trailing zeros are left to the end-of-block code.
            while (run > 15) {
                bits_.Put(ac.code[0xF0], ac.length[0xF0]);
                run -= 16;
            }
            int sz = BitCount(zz[i]);
            // A run of 2 before a 3-bit value gives 0x23.
            int sym = (run << 4) | sz;
            bits_.Put(ac.code[sym], ac.length[sym]);
            bits_.Put(static_cast<std::uint32_t>(zz[i] < 0 ? zz[i] + (1 << sz) - 1 : zz[i]), sz);
            run = 0;
        }
        // If coefficient 63 is nonzero, run is 0 here and no end-of-block code is written: the
        // decoder has counted all 64 coefficients.
        if (run > 0) bits_.Put(ac.code[0x00], ac.length[0x00]);
    }
    void Finish() { bits_.Flush(); }

private:
    BitWriter bits_;
};

// The high nibble of classAndId is 0 for DC and 1 for AC, the low one the table number. Marker and
// length are left to the caller, as several tables share one segment.
void WriteHuffTable(std::vector<std::uint8_t>& out, std::uint8_t classAndId, const HuffSpec& spec) {
    out.push_back(classAndId);
    out.insert(out.end(), spec.counts.begin(), spec.counts.end());
    out.insert(out.end(), spec.symbols.begin(), spec.symbols.end());
}

}  // namespace

std::vector<std::uint8_t> EncodeJpeg(const RgbImage& image, const JpegOptions& options) {
    std::vector<std::uint8_t> out;
    // The frame header has 16 bits for each dimension. Bad sizes or too short a pixel buffer are
    // reported by an empty result.
    if (image.width <= 0 || image.height <= 0 || image.width > 65535 || image.height > 65535 ||
        image.rgb.size() < static_cast<std::size_t>(image.width) * image.height * 3)
        return out;

    const bool grey = options.sampling == JpegSampling::Grey;
    // Luma blocks per MCU, across and down; chroma has one block each. H2V2 therefore makes a
    // 16x16 MCU of four luma blocks, one Cb and one Cr.
    const int hY = (options.sampling == JpegSampling::H2V1 || options.sampling == JpegSampling::H2V2) ? 2 : 1;
    const int vY = options.sampling == JpegSampling::H2V2 ? 2 : 1;
    const int mcuW = 8 * hY, mcuH = 8 * vY;
    // Rounds up, so a width of 17 with 16-pixel MCUs takes two MCUs and a luma plane 32 wide. The
    // frame header still carries the real size, and the decoder crops the padding.
    const int mcusX = (image.width + mcuW - 1) / mcuW, mcusY = (image.height + mcuH - 1) / mcuH;

    // Colour conversion (JFIF) into planes padded by edge replication; chroma averaged over the pixels
    // that share a sample.
    Plane y, cb, cr;
    y.width = mcusX * mcuW;
    y.height = mcusY * mcuH;
    y.samples.resize(static_cast<std::size_t>(y.width) * y.height);
    auto pixel = [&](int xx, int yy) {
        return image.At(std::min(xx, image.width - 1), std::min(yy, image.height - 1));
    };
    for (int yy = 0; yy < y.height; ++yy)
        for (int xx = 0; xx < y.width; ++xx) {
            const std::uint8_t* px = pixel(xx, yy);
            y.samples[static_cast<std::size_t>(yy) * y.width + xx] =
                ToByte(0.299f * px[0] + 0.587f * px[1] + 0.114f * px[2]);
        }
    if (!grey) {
        for (Plane* p : {&cb, &cr}) {
            // Divides without remainder, as the luma size is a multiple of 8 * hY by 8 * vY. For
            // grey both chroma planes stay empty and must not be read.
            p->width = y.width / hY;
            p->height = y.height / vY;
            p->samples.resize(static_cast<std::size_t>(p->width) * p->height);
        }
        const float n = static_cast<float>(hY * vY);
        for (int cy = 0; cy < cb.height; ++cy)
            for (int cx = 0; cx < cb.width; ++cx) {
                float r = 0, g = 0, b = 0;
                for (int dy = 0; dy < vY; ++dy)
                    for (int dx = 0; dx < hY; ++dx) {
                        const std::uint8_t* px = pixel(cx * hY + dx, cy * vY + dy);
                        r += px[0];
                        g += px[1];
                        b += px[2];
                    }
                // Averaging RGB before the conversion gives the same chroma as averaging
                // afterwards, because the conversion is linear, and rounds just once.
                r /= n;
                g /= n;
                b /= n;
                std::size_t o = static_cast<std::size_t>(cy) * cb.width + cx;
                cb.samples[o] = ToByte(-0.168736f * r - 0.331264f * g + 0.5f * b + 128.0f);
                cr.samples[o] = ToByte(0.5f * r - 0.418688f * g - 0.081312f * b + 128.0f);
            }
    }

    // The tables written to the file and the divisors used on the coefficients come from the same
    // arrays; if they differed, the image would decode with wrong amplitudes.
    const auto qY = ScaleQuant(kLumaQuant, options.quality);
    const auto qC = ScaleQuant(kChromaQuant, options.quality);
    const auto invY = Divisors(qY), invC = Divisors(qC);

    Marker(out, 0xD8);
    if (options.jfifHeader) {
        Marker(out, 0xE0);
        // Length 16 (counting itself), the zero-terminated identifier, version 1.1, no density
        // unit, a 1:1 pixel aspect ratio and no thumbnail.
        const std::uint8_t app0[] = {0, 16, 'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0};
        out.insert(out.end(), std::begin(app0), std::end(app0));
    }
    // Quantisation tables, zigzag order.
    Marker(out, 0xDB);
    // A segment length counts its own two bytes but not the marker. Each table takes 65 bytes, an
    // id and 64 entries, so this is 67 for grey and 132 for colour.
    Be16(out, 2 + 65 * (grey ? 1 : 2));
    out.push_back(0x00);
    for (int i = 0; i < 64; ++i) out.push_back(qY[kZigzag[i]]);
    if (!grey) {
        out.push_back(0x01);
        for (int i = 0; i < 64; ++i) out.push_back(qC[kZigzag[i]]);
    }
    // Frame header.
    const int comps = grey ? 1 : 3;
    Marker(out, 0xC0);
    Be16(out, 8 + 3 * comps);
    out.push_back(8);
    // Height comes before width in the frame header.
    Be16(out, static_cast<unsigned>(image.height));
    Be16(out, static_cast<unsigned>(image.width));
    out.push_back(static_cast<std::uint8_t>(comps));
    out.push_back(1);
    // Horizontal factor in the high nibble: H2V1 gives 0x21. It must match the number of luma
    // blocks the scan loop writes per MCU.
    out.push_back(static_cast<std::uint8_t>((hY << 4) | vY));
    out.push_back(0);
    if (!grey) {
        for (std::uint8_t id : {2, 3}) {
            out.push_back(id);
            out.push_back(0x11);
            out.push_back(1);
        }
    }
    // Huffman tables.
    {
        // Collected apart first, because the length precedes the tables: 210 for grey and 418 for
        // colour.
        std::vector<std::uint8_t> seg;
        WriteHuffTable(seg, 0x00, kDcLuma);
        WriteHuffTable(seg, 0x10, kAcLuma);
        if (!grey) {
            WriteHuffTable(seg, 0x01, kDcChroma);
            WriteHuffTable(seg, 0x11, kAcChroma);
        }
        Marker(out, 0xC4);
        Be16(out, static_cast<unsigned>(2 + seg.size()));
        out.insert(out.end(), seg.begin(), seg.end());
    }
    // Scan header.
    Marker(out, 0xDA);
    Be16(out, 6 + 2 * comps);
    out.push_back(static_cast<std::uint8_t>(comps));
    out.push_back(1);
    out.push_back(0x00);
    if (!grey) {
        out.push_back(2);
        // DC table 1 and AC table 1, the chroma pair defined above; luma uses pair 0.
        out.push_back(0x11);
        out.push_back(3);
        out.push_back(0x11);
    }
    // Coefficients 0 to 63 in a single pass at full precision, as a baseline scan requires.
    out.push_back(0);
    out.push_back(63);
    out.push_back(0);

    // Built on the first call and shared by later ones. That works because the Huffman tables,
    // unlike the quantisers, don't depend on the options.
    static const HuffCodes dcL = BuildCodes(kDcLuma), acL = BuildCodes(kAcLuma);
    static const HuffCodes dcC = BuildCodes(kDcChroma), acC = BuildCodes(kAcChroma);
    ScanEncoder scan(out);
    // Predictions start at 0 and run through the whole scan, as no restart markers are written.
    int predY = 0, predCb = 0, predCr = 0;
    for (int my = 0; my < mcusY; ++my) {
        for (int mx = 0; mx < mcusX; ++mx) {
            // Within an MCU the luma blocks go row by row, then Cb, then Cr, the order in which
            // the headers list the components.
            for (int by = 0; by < vY; ++by)
                for (int bx = 0; bx < hY; ++bx)
                    scan.Block(y, mx * mcuW + bx * 8, my * mcuH + by * 8, invY, dcL, acL, predY);
            if (!grey) {
                scan.Block(cb, mx * 8, my * 8, invC, dcC, acC, predCb);
                scan.Block(cr, mx * 8, my * 8, invC, dcC, acC, predCr);
            }
        }
    }
    // Must come before the end marker, or the last bits would be lost.
    scan.Finish();
    Marker(out, 0xD9);
    return out;
}

}  // namespace ov::sim
