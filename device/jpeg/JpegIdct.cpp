/*
 * Dequantises one block of coefficients and transforms it in place into samples, still centred on
 * zero. The same one-dimensional butterfly runs over the columns and then the rows, with a 64-bit
 * scratch array between the passes. The quantisation values must already carry the AAN scale
 * factors, in the same natural order as the block.
 */
#include "device/jpeg/JpegIdct.h"

namespace ov::jpeg {
namespace {

// Constants scaled by 256: 1.082392200, 1.414213562, 1.847759065, 2.613125930.
constexpr std::int64_t kC1082 = 277;
constexpr std::int64_t kC1414 = 362;
constexpr std::int64_t kC1847 = 473;
constexpr std::int64_t kC2613 = 669;

// Removes the 256 scale with rounding to nearest: Mul(10, 362) is (3620 + 128) >> 8 = 14.
std::int64_t Mul(std::int64_t x, std::int64_t c) { return (x * c + 128) >> 8; }

// One 8-point AAN butterfly over in[0..7] (stride apart) into out[0..7].
void Butterfly(const std::int64_t (&in)[8], std::int64_t (&out)[8]) {
    // Even part.
    std::int64_t tmp10 = in[0] + in[4];
    std::int64_t tmp11 = in[0] - in[4];
    std::int64_t tmp13 = in[2] + in[6];
    std::int64_t tmp12 = Mul(in[2] - in[6], kC1414) - tmp13;
    const std::int64_t e0 = tmp10 + tmp13;
    const std::int64_t e3 = tmp10 - tmp13;
    const std::int64_t e1 = tmp11 + tmp12;
    const std::int64_t e2 = tmp11 - tmp12;

    // Odd part.
    const std::int64_t z13 = in[5] + in[3];
    const std::int64_t z10 = in[5] - in[3];
    const std::int64_t z11 = in[1] + in[7];
    const std::int64_t z12 = in[1] - in[7];
    const std::int64_t o7 = z11 + z13;
    tmp11 = Mul(z11 - z13, kC1414);
    const std::int64_t z5 = Mul(z10 + z12, kC1847);
    tmp10 = Mul(z12, kC1082) - z5;
    tmp12 = Mul(z10, -kC2613) + z5;
    // Each of these odd terms builds on the one before it, so their order is fixed.
    const std::int64_t o6 = tmp12 - o7;
    const std::int64_t o5 = tmp11 - o6;
    const std::int64_t o4 = tmp10 + o5;

    out[0] = e0 + o7;
    out[7] = e0 - o7;
    out[1] = e1 + o6;
    out[6] = e1 - o6;
    out[2] = e2 + o5;
    out[5] = e2 - o5;
    // The signs are swapped against the other pairs: the sum belongs to output 4, the difference
    // to output 3.
    out[4] = e3 + o4;
    out[3] = e3 - o4;
}

}  // namespace

void InverseDct(std::span<std::int32_t, 64> block, const std::int32_t (&quant)[64]) {
    std::int64_t work[64];
    // Pass 1: columns. A column without AC terms is its dequantised DC term eight times.
    for (int col = 0; col < 8; ++col) {
        bool acZero = true;
        for (int row = 1; row < 8; ++row) acZero = acZero && block[row * 8 + col] == 0;
        if (acZero) {
            // Widened before multiplying, since the DC predictor can hold any 32-bit value. The
            // shortcut equals the full butterfly, whose other inputs would all be zero.
            const std::int64_t dc = std::int64_t{block[col]} * quant[col];
            for (int row = 0; row < 8; ++row) work[row * 8 + col] = dc;
            continue;
        }
        std::int64_t in[8];
        std::int64_t out[8];
        for (int row = 0; row < 8; ++row) in[row] = std::int64_t{block[row * 8 + col]} * quant[row * 8 + col];
        Butterfly(in, out);
        for (int row = 0; row < 8; ++row) work[row * 8 + col] = out[row];
    }
    // Pass 2: rows, then the final descale (arithmetic shift, towards minus infinity).
    for (int row = 0; row < 8; ++row) {
        std::int64_t in[8];
        std::int64_t out[8];
        for (int col = 0; col < 8; ++col) in[col] = work[row * 8 + col];
        Butterfly(in, out);
        // The one descale for both passes, so the intermediate values keep their extra bits. A
        // lone DC coefficient of 8 with a table value of 64 gives 512 throughout and ends as 16 in
        // every sample.
        for (int col = 0; col < 8; ++col) block[row * 8 + col] = static_cast<std::int32_t>(out[col] >> 5);
    }
}

}  // namespace ov::jpeg
