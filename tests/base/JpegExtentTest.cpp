// The JPEG's own length inside a buffer that may hold stale bytes of an earlier picture or be cut short.
#include "base/JpegExtent.h"
#include <gtest/gtest.h>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using ov::codec::JpegLength;

std::vector<std::uint8_t> Fixture(const char* name) {
    // The build's Unix path, as Wine maps it on drive Z:.
    std::string path = std::string("Z:") + OV_FEED_FIXTURES + "/" + name;
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(JpegExtent, WholePicturesEndAtTheirEndOfImageWhateverFollows) {
    for (const char* name : {"live_640x480.jpg", "live_1280x960.jpg"}) {
        SCOPED_TRACE(name);
        const std::vector<std::uint8_t> jpeg = Fixture(name);
        ASSERT_GT(jpeg.size(), 1000u);
        EXPECT_EQ(JpegLength(jpeg), jpeg.size());
        // A stale tail with markers of an older picture in it.
        std::vector<std::uint8_t> buffer = jpeg;
        const std::vector<std::uint8_t> older = Fixture("live_1024x768.jpg");
        buffer.insert(buffer.end(), older.begin() + 2, older.end());
        EXPECT_EQ(JpegLength(buffer), jpeg.size());
    }
}

TEST(JpegExtent, CutShortOrForeignBytesHoldNoPicture) {
    const std::vector<std::uint8_t> jpeg = Fixture("live_640x480.jpg");
    ASSERT_GT(jpeg.size(), 1000u);
    for (std::size_t cut :
         {std::size_t{0}, std::size_t{1}, std::size_t{4}, std::size_t{200}, jpeg.size() / 2, jpeg.size() - 1}) {
        SCOPED_TRACE(cut);
        EXPECT_FALSE(JpegLength(std::span(jpeg.data(), cut)));
    }
    std::vector<std::uint8_t> noStart = jpeg;
    noStart[1] = 0xD9;
    EXPECT_FALSE(JpegLength(noStart));
    // A segment length running past the end.
    const std::vector<std::uint8_t> runaway = {0xFF, 0xD8, 0xFF, 0xE0, 0xFF, 0xFF, 0x00};
    EXPECT_FALSE(JpegLength(runaway));
}

TEST(JpegExtent, StuffedBytesAndRestartMarkersStayInsideTheScan) {
    // SOI, a minimal SOS header, scan bytes with FF 00 and FF D3, then EOI; a fill byte before EOI.
    const std::vector<std::uint8_t> bytes = {0xFF, 0xD8, 0xFF, 0xDA, 0x00, 0x04, 0x01, 0x02, 0x11, 0xFF, 0x00,
                                             0x22, 0xFF, 0xD3, 0x33, 0xFF, 0xFF, 0xD9, 0xAA, 0xFF, 0xD9};
    EXPECT_EQ(JpegLength(bytes), 18u);
}

}  // namespace
