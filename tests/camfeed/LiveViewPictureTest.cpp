// Live-view blocks: where the JPEG starts, and the picture centred into the frame as libjpeg decodes it.
#include "FeedTestSupport.h"
#include "camfeed/LiveViewPicture.h"
#include <gtest/gtest.h>
#include <objbase.h>
#include <algorithm>
#include <optional>

using ov::camfeed::DecodeLiveViewFrame;
using ov::camfeed::FindJpegStart;

namespace {

// The filler 0x11 forms neither the camera header's first bytes nor the JPEG marker FF D8, so a
// case contains just the bytes it writes. Positions must lie below size, because the writes are
// not bounds-checked.
std::vector<std::uint8_t> Block(size_t size, std::initializer_list<std::pair<size_t, std::uint8_t>> bytes) {
    std::vector<std::uint8_t> b(size, 0x11);
    for (auto [at, v] : bytes) b[at] = v;
    return b;
}

struct StartCase {
    const char* what;
    std::vector<std::uint8_t> block;
    std::optional<size_t> start;
};

TEST(LiveViewBlock, JpegStartByHeaderMarkerOrFallback) {
    // In the first case bytes 8 to 11 hold 00 00 02 00, read high byte first as 0x200 = 512.
    // Without a header a marker may start at positions 0 to 1023; failing that, 512 is the answer,
    // provided the block reaches that far. The 300-byte blocks do not, so they have no start.
    const std::vector<StartCase> cases = {
        {"camera header, offset 0x200", Block(2000, {{0, 0}, {1, 1}, {2, 0}, {3, 0}, {8, 0}, {9, 0}, {10, 2}, {11, 0}}),
         512},
        {"JPEG at 0", Block(2000, {{0, 0xFF}, {1, 0xD8}}), 0},
        {"no marker in the first 1024 bytes", Block(2000, {{1500, 0xFF}, {1501, 0xD8}}), 512},
        {"marker ending at byte 1024", Block(2000, {{1023, 0xFF}, {1024, 0xD8}}), 1023},
        {"marker starting at byte 1024", Block(2000, {{1024, 0xFF}, {1025, 0xD8}}), 512},
        {"header cut before its offset", Block(11, {{0, 0}, {1, 1}, {2, 0}, {3, 0}}), std::nullopt},
        {"offset past the data", Block(2000, {{0, 0}, {1, 1}, {2, 0}, {3, 0}, {9, 1}}), std::nullopt},
        {"offset at the end", Block(2000, {{0, 0}, {1, 1}, {2, 0}, {3, 0}, {10, 0x07}, {11, 0xD0}}), std::nullopt},
        {"short block without marker", Block(300, {}), std::nullopt},
        {"marker in the last byte only", Block(300, {{299, 0xFF}}), std::nullopt},
        {"empty", {}, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(FindJpegStart(c.block.data(), c.block.size()), c.start) << c.what;
}

class LiveViewDecode : public ::testing::Test {
protected:
    // S_FALSE, meaning COM was already initialised on this thread, also passes SUCCEEDED and also
    // has to be balanced by the CoUninitialize in TearDown.
    void SetUp() override { ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED))); }
    void TearDown() override { CoUninitialize(); }
    // One 24-bit 1024x768 frame, prefilled with 0x77 so that bytes the decoder did not write can
    // be recognised.
    std::vector<BYTE> frame = std::vector<BYTE>(1024 * 768 * 3, 0x77);
};

TEST_F(LiveViewDecode, PicturesAreCentredOrCroppedAsLibjpegDecodesThem) {
    // Smaller than, equal to and larger than the frame. Centring 640x480 leaves margins of 192
    // columns and 144 rows on each side; 1280x960 loses 128 columns and 96 rows on each side.
    for (const char* size : {"640x480", "1024x768", "1280x960"}) {
        SCOPED_TRACE(size);
        auto jpeg = ReadFileBytes(FixturePath((std::string("live_") + size + ".jpg").c_str()));
        ReferencePicture ref;
        ASSERT_TRUE(ref.Load((std::string("live_") + size + ".ref").c_str()));
        ASSERT_FALSE(jpeg.empty());
        std::fill(frame.begin(), frame.end(), 0x77);
        // Bare, and behind the camera's header.
        ASSERT_TRUE(DecodeLiveViewFrame(jpeg.data(), jpeg.size(), frame.data(), 1024, 768, 1024 * 3));
        ExpectPictureInFrame(frame, ref);
        // Without this refill the picture left by the bare decode would let the second check pass
        // even if nothing was written.
        std::fill(frame.begin(), frame.end(), 0x77);
        auto block = CameraBlock(jpeg, 512);
        ASSERT_TRUE(DecodeLiveViewFrame(block.data(), block.size(), frame.data(), 1024, 768, 1024 * 3));
        ExpectPictureInFrame(frame, ref);
    }
}

TEST_F(LiveViewDecode, BlocksWithoutADecodablePictureLeaveTheFrameUntouched) {
    auto jpeg = ReadFileBytes(FixturePath("live_640x480.jpg"));
    ASSERT_FALSE(jpeg.empty());
    std::vector<std::vector<std::uint8_t>> blocks = {
        Block(4000, {}),                                            // no JPEG at the fallback offset
        CameraBlock(jpeg, 512),                                     // made bad below: offset past the end
        std::vector<std::uint8_t>(jpeg.begin(), jpeg.begin() + 2),  // the start marker only
        {0x00, 0x01, 0x00, 0x00, 0x00, 0x00},                       // a header cut short
    };
    // Byte 8 is the highest byte of the header's offset, so 0x7F puts the start far beyond any
    // block of this size.
    blocks[1][8] = 0x7F;
    for (size_t i = 0; i < blocks.size(); ++i) {
        EXPECT_FALSE(DecodeLiveViewFrame(blocks[i].data(), blocks[i].size(), frame.data(), 1024, 768, 1024 * 3))
            << "block " << i;
        // The frame is not refilled between blocks, so a stray write by one block fails the later
        // rounds too; the first index reported is the one to look at.
        EXPECT_TRUE(std::all_of(frame.begin(), frame.end(), [](BYTE b) { return b == 0x77; })) << "block " << i;
    }
}

}  // namespace
