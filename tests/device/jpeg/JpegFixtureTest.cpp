// Fixture pictures made with cjpeg, against pixels from libjpeg's djpeg (see fixtures/make_fixtures.py).
//
// How exact each comparison is:
//  - Exact: "mosaic" pictures of flat tiles hold only DC terms, where our AAN inverse DCT and libjpeg's fast
//    integer IDCT agree bit for bit; with libjpeg's replicated upsampling (-nosmooth) and our colour
//    conversion applied to its planes, every byte must match.
//  - Within 1 (grey, direct) / 3 (colour): the same references for natural pictures. Our IDCT rounds its
//    products where libjpeg's truncates them (with the quantisation prescale made to agree); that moves a
//    sample by at most 1, which the colour conversion can grow to 3. (Built once with libjpeg's two roundings,
//    this decoder matched djpeg -dct fast byte for byte on every fixture.)
//  - Within 2 (grey) / 6 (colour): djpeg's own output with the standard tables, whose AAN prescale libjpeg
//    rounds where ours truncates, and whose colour conversion has other constants.
// Every comparison also bounds the mean difference, so a systematic error cannot hide under the maximum.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "JpegTestSupport.h"

namespace ov::jpeg::test {
namespace {

struct FixtureCase {
    const char* name;
    std::uint16_t width;
    std::uint16_t height;
    std::uint32_t components;
    std::uint32_t mcuWidth;
    int maxDiff;
    double maxMeanDiff;
    const char* note;
};

constexpr FixtureCase kFixtures[] = {
    {"mosaic_c422_160x120", 160, 120, 3, 16, 0, 0.0, "2x1 sampling: 10 x 15 MCUs fill the whole picture"},
    {"mosaic_c420_64x48", 64, 48, 3, 16, 0, 0.0, "2x2 sampling"},
    {"mosaic_c444_48x32", 48, 32, 3, 8, 0, 0.0, "1x1 sampling"},
    {"mosaic_grey_48x40", 48, 40, 1, 8, 0, 0.0, "grey"},
    {"mosaic_direct_32x32", 32, 32, 3, 8, 0, 0.0, "first identifier 72: components copied"},
    {"grey_160x120", 160, 120, 1, 8, 1, 0.1, "grey, hard edges that clamp"},
    {"grey_odd_45x30", 45, 30, 1, 8, 1, 0.1, "comment and application segments before the tables; padded rows"},
    {"grey_table01_24x16", 24, 16, 1, 8, 1, 0.1, "scan table byte 0x01: DC table 0, AC table 1"},
    {"grey_restart_40x24", 40, 24, 1, 8, 1, 0.1, "restart every MCU: markers D0..D7 and round again"},
    {"direct_40x32", 40, 32, 3, 8, 1, 0.15, "direct, hard edges"},
    {"c420_160x120", 160, 120, 3, 16, 3, 0.15, "2x2 sampling: the last MCU row would reach row 128"},
    {"c444_64x48", 64, 48, 3, 8, 3, 0.15, "1x1 sampling"},
    {"c422_odd_37x29", 37, 29, 3, 16, 3, 0.15, "2x1 sampling, width padded to 48"},
    {"c420_restart_80x60", 80, 60, 3, 16, 3, 0.15, "restart every 3 MCUs, across MCU rows"},
    {"std_grey_32x24", 32, 24, 1, 8, 2, 0.3, "standard tables"},
    {"std_c420_48x32", 48, 32, 3, 16, 6, 0.6, "standard tables"},
    {"std_c444_32x24", 32, 24, 3, 8, 6, 0.6, "standard tables"},
};

void PrintTo(const FixtureCase& c, std::ostream* os) { *os << c.name; }

class JpegFixture : public ::testing::TestWithParam<FixtureCase> {};

TEST_P(JpegFixture, DecodesLikeLibjpeg) {
    const FixtureCase& c = GetParam();
    SCOPED_TRACE(c.note);
    const auto jpeg = LoadFixture(std::string(c.name) + ".jpg");
    const auto expected = LoadFixture(std::string(c.name) + ".expected");
    ASSERT_EQ(expected.size(), std::size_t{c.width} * c.height * c.components);

    const DecodeRun run = Decode(jpeg);
    ASSERT_TRUE(run.headers);
    EXPECT_EQ(run.width, c.width);
    EXPECT_EQ(run.height, c.height);
    EXPECT_EQ(run.components, c.components);
    ASSERT_EQ(run.result, JpegDecodeResult::Complete);
    // Rows of (components) x (width padded to whole MCUs), top row first.
    const std::uint32_t padded = (c.width + c.mcuWidth - 1) / c.mcuWidth * c.mcuWidth;
    ASSERT_EQ(run.rowBytes, c.components * padded);

    int maxDiff = 0;
    double sum = 0;
    for (std::uint32_t y = 0; y < c.height; ++y) {
        for (std::uint32_t x = 0; x < std::uint32_t{c.width} * c.components; ++x) {
            const int got = run.picture[y * run.rowBytes + x];
            const int want = expected[(std::size_t{y} * c.width) * c.components + x];
            const int diff = std::abs(got - want);
            if (diff > c.maxDiff && maxDiff <= c.maxDiff)
                ADD_FAILURE() << "first difference beyond " << c.maxDiff << " at row " << y << " byte " << x << ": "
                              << got << " vs " << want;
            maxDiff = std::max(maxDiff, diff);
            sum += diff;
        }
    }
    EXPECT_LE(maxDiff, c.maxDiff);
    EXPECT_LE(sum / expected.size(), c.maxMeanDiff);
    // Nothing beyond the picture's own rows is written.
    const std::size_t used = std::size_t{run.rowBytes} * c.height;
    for (std::size_t i = used; i < run.picture.size(); ++i) ASSERT_EQ(run.picture[i], 0xA5) << "byte " << i;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, JpegFixture, ::testing::ValuesIn(kFixtures),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ov::jpeg::test
