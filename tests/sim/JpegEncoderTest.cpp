// The encoder's pictures decode with the platform's picture loader and show what was painted.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>

#include "PictureDecode.h"
#include "base/ByteReader.h"
#include "sim/jpeg/JpegEncoder.h"
#include "sim/jpeg/TestPicture.h"

using namespace ov::sim;

namespace {

// Decode goes through OLE, so COM is initialised around each test that uses it. A repeated
// initialisation on the same thread returns S_FALSE, which SUCCEEDED accepts and which still needs
// its CoUninitialize.
class JpegTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr))); }
    void TearDown() override { CoUninitialize(); }
};

// The pixel is in DIB memory order, blue first, while the expected colour is given as r, g, b;
// hence index 2 for red.
bool Near(const std::uint8_t* bgr, int r, int g, int b, int tolerance) {
    return std::abs(bgr[2] - r) <= tolerance && std::abs(bgr[1] - g) <= tolerance && std::abs(bgr[0] - b) <= tolerance;
}

}  // namespace

TEST_F(JpegTest, EverySamplingDecodesToThePaintedColours) {
    RgbImage img(100, 60);  // not a multiple of the MCU size
    FillRect(img, 0, 0, 50, 60, 200, 30, 30);
    FillRect(img, 50, 0, 50, 60, 30, 30, 200);
    for (auto sampling : {JpegSampling::H1V1, JpegSampling::H2V1, JpegSampling::H2V2}) {
        Decoded d;
        ASSERT_TRUE(Decode(EncodeJpeg(img, {90, sampling, true}), d));
        ASSERT_EQ(d.width, 100);
        ASSERT_EQ(d.height, 60);
        EXPECT_TRUE(Near(d.At(20, 30), 200, 30, 30, 12));
        EXPECT_TRUE(Near(d.At(80, 30), 30, 30, 200, 12));
        // The bottom right pixel lies in a partly covered block: with 16 x 16 MCUs, 100 is 6 x 16
        // + 4 and 60 is 3 x 16 + 12. Its tolerance is wider than that of the points further in.
        EXPECT_TRUE(Near(d.At(99, 59), 30, 30, 200, 16));
    }
    Decoded grey;
    ASSERT_TRUE(Decode(EncodeJpeg(img, {90, JpegSampling::Grey, false}), grey));
    EXPECT_EQ(grey.width, 100);
}

TEST_F(JpegTest, LiveViewFramesDifferFromFrameToFrame) {
    Decoded a, b;
    ASSERT_TRUE(Decode(EncodeJpeg(PaintLiveViewFrame(320, 240, 1)), a));
    ASSERT_TRUE(Decode(EncodeJpeg(PaintLiveViewFrame(320, 240, 2)), b));
    ASSERT_EQ(a.bgra.size(), b.bgra.size());
    std::size_t differing = 0;
    // One step is one pixel. Its blue and green differences must add up to more than 40, so slight
    // coding noise does not count as a change.
    for (std::size_t i = 0; i < a.bgra.size(); i += 4)
        if (std::abs(a.bgra[i] - b.bgra[i]) + std::abs(a.bgra[i + 1] - b.bgra[i + 1]) > 40) ++differing;
    EXPECT_GT(differing, 500u);
}

TEST(SimJpeg, StreamIsBaselineWithStandardSegments) {
    auto jpeg = EncodeJpeg(PaintStill(160, 120, 3), {75, JpegSampling::H2V1, false});
    ov::codec::ByteReader r(jpeg.data(), jpeg.size());
    std::uint16_t marker = 0;
    ASSERT_TRUE(r.U16BE(marker));
    EXPECT_EQ(marker, 0xFFD8);
    std::vector<std::uint16_t> seen;
    // A segment's length includes its own two bytes, so len - 2 remain to be read. The walk stops
    // at 0xFFDA because the coded picture data behind that header has no length to skip by.
    while (r.U16BE(marker) && marker != 0xFFDA) {
        std::uint16_t len = 0;
        ASSERT_TRUE(r.U16BE(len));
        seen.push_back(marker);
        if (marker == 0xFFC0) {
            auto seg = r.Take(len - 2u);
            // Six bytes for precision, size and component count, then three for each of the three
            // components: 6 + 3 x 3 = 15.
            ASSERT_EQ(seg.size(), 15u);
            EXPECT_EQ(seg[0], 8);                  // precision
            EXPECT_EQ(seg[1] << 8 | seg[2], 120);  // height
            EXPECT_EQ(seg[3] << 8 | seg[4], 160);  // width
            EXPECT_EQ(seg[5], 3);
            EXPECT_EQ(seg[7], 0x21);  // Y sampled 2 x 1
            EXPECT_EQ(seg[10], 0x11);
            EXPECT_EQ(seg[13], 0x11);
        } else {
            ASSERT_TRUE(r.Skip(len - 2u));
        }
    }
    EXPECT_EQ(marker, 0xFFDA);
    // The exact list also requires tables of one kind to share a segment.
    EXPECT_EQ(seen, (std::vector<std::uint16_t>{0xFFDB, 0xFFC0, 0xFFC4}));
    EXPECT_EQ(jpeg[jpeg.size() - 2], 0xFF);
    EXPECT_EQ(jpeg[jpeg.size() - 1], 0xD9);
    EXPECT_TRUE(EncodeJpeg(RgbImage()).empty());
}
