// The thumbnail the module delivers as RGB rectangles, put together and written as a PPM.
#include "tools/samplehost/ThumbnailPicture.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using ov::TARNImageDataInfo;
using ov::samplehost::ThumbnailPicture;

// A full-width strip of a picture of 4 by 3 pixels. Three components of 8 bits make 12 pixel bytes
// a row, so a bytesPerRow of 16 means 4 bytes of padding.
TARNImageDataInfo Rect(std::uint32_t top, std::uint32_t height, std::uint32_t bytesPerRow) {
    TARNImageDataInfo info{};
    info.dataKind = 8;
    info.totalWidth = 4;
    info.totalHeight = 3;
    info.colorSpace = 2;
    info.left = 0;
    info.top = top;
    info.width = 4;
    info.height = height;
    info.bytesPerRow = bytesPerRow;
    info.bitsPerComponent[0] = info.bitsPerComponent[1] = info.bitsPerComponent[2] = 8;
    return info;
}

// Rows of `bytesPerRow` bytes whose pixel bytes count up from `first`; the padding is 0xEE.
std::vector<std::uint8_t> Rows(std::uint32_t height, std::uint32_t bytesPerRow, std::uint8_t first) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(height) * bytesPerRow, 0xEE);
    // The count runs on from row to row: Rows(2, 16, 0) holds 0 to 11, then 12 to 23, with padding
    // after each.
    for (std::uint32_t row = 0; row < height; ++row)
        for (std::uint32_t i = 0; i < 12; ++i) bytes[row * bytesPerRow + i] = static_cast<std::uint8_t>(first++);
    return bytes;
}

// The bottom strip goes in first, so arrival order cannot stand in for position. Row 2 starts at
// pixel byte 2 * 12 = 24, which is why its bytes count from 24; the finished picture then reads 0
// to 35 without a gap, provided the padding was dropped.
TEST(ThumbnailPicture, RectanglesWithPaddedRowsMakeOnePpm) {
    ThumbnailPicture picture;
    const std::vector<std::uint8_t> bottom = Rows(1, 16, 24);
    ASSERT_TRUE(picture.Place(Rect(2, 1, 16), bottom.data(), bottom.size()));
    EXPECT_FALSE(picture.Complete());
    const std::vector<std::uint8_t> top = Rows(2, 16, 0);
    ASSERT_TRUE(picture.Place(Rect(0, 2, 16), top.data(), top.size()));
    ASSERT_TRUE(picture.Complete());
    const std::vector<std::uint8_t> ppm = picture.Ppm();
    const std::string header = "P6\n4 3\n255\n";
    ASSERT_EQ(ppm.size(), header.size() + 36);
    EXPECT_EQ(std::string(ppm.begin(), ppm.begin() + header.size()), header);
    for (std::size_t i = 0; i < 36; ++i) EXPECT_EQ(ppm[header.size() + i], i) << i;
}

// Each case spoils one thing in a strip that would otherwise fit rows 1 and 2. With left at
// 0xFFFFFFFF, left + width wraps to 3 in 32 bits, so a bounds check by plain addition would let it
// through.
TEST(ThumbnailPicture, RefusesRectanglesThatDoNotFitAndKeepsWhatItHas) {
    struct Case {
        const char* what;
        void (*change)(TARNImageDataInfo&);
        std::size_t bytes;
    };
    const Case cases[] = {
        {"below the picture", [](TARNImageDataInfo& i) { i.top = 2; }, 24},
        {"wider than the picture", [](TARNImageDataInfo& i) { i.left = 0xFFFFFFFF; }, 24},
        {"rows shorter than the pixels", [](TARNImageDataInfo& i) { i.bytesPerRow = 11; }, 24},
        {"fewer bytes than the rows", [](TARNImageDataInfo&) {}, 23},
        {"not RGB", [](TARNImageDataInfo& i) { i.colorSpace = 1; }, 24},
        {"16 bits a component", [](TARNImageDataInfo& i) { i.bitsPerComponent[1] = 16; }, 24},
        {"another picture size", [](TARNImageDataInfo& i) { i.totalHeight = 4; }, 24},
        {"a huge picture", [](TARNImageDataInfo& i) { i.totalWidth = 100000; }, 24},
    };
    const std::vector<std::uint8_t> rows = Rows(2, 12, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ThumbnailPicture picture;
        const std::vector<std::uint8_t> first = Rows(1, 12, 100);
        // Row 0 is placed first, so there is something a refused rectangle could damage.
        ASSERT_TRUE(picture.Place(Rect(0, 1, 12), first.data(), first.size()));
        TARNImageDataInfo info = Rect(1, 2, 12);
        c.change(info);
        EXPECT_FALSE(picture.Place(info, rows.data(), c.bytes));
        EXPECT_FALSE(picture.Complete());
        EXPECT_EQ(picture.Width(), 4u);
        // The header "P6\n4 3\n255\n" is 11 bytes long, so index 11 is the first pixel byte, still
        // the 100 placed before the refusal.
        EXPECT_EQ(picture.Ppm()[11], 100);
    }
}

// A rectangle without area may start exactly on the edge, at left 4 or top 3. It is accepted but
// must not count towards completeness, even though row data comes with it.
TEST(ThumbnailPicture, EmptyRectanglesPlaceNothingEvenAtTheEdges) {
    ThumbnailPicture picture;
    const std::vector<std::uint8_t> rows = Rows(3, 12, 0);
    TARNImageDataInfo rightEdge = Rect(2, 1, 12);
    rightEdge.left = 4;
    rightEdge.width = 0;
    EXPECT_TRUE(picture.Place(rightEdge, rows.data(), rows.size()));
    TARNImageDataInfo bottomEdge = Rect(3, 0, 12);
    EXPECT_TRUE(picture.Place(bottomEdge, rows.data(), rows.size()));
    EXPECT_FALSE(picture.Complete());
    ASSERT_TRUE(picture.Place(Rect(0, 3, 12), rows.data(), rows.size()));
    EXPECT_TRUE(picture.Complete());
}

}  // namespace
