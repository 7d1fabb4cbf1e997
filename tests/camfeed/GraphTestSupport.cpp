/*
 * Reads pixels from captured bottom-up frames and checks them against the placeholder card, and
 * checks the time stamps of collected frames. The placeholder test comes in two forms with the
 * same sample points: one records failures, the other only answers, which lets the LatestFrame
 * callback use it on each frame it stores.
 */
#include "GraphTestSupport.h"

const CLSID kClsidSampleGrabber = {0xC1F400A0, 0x3F08, 0x11D3, {0x9F, 0x0B, 0x00, 0x60, 0x08, 0x03, 0x9E, 0x37}};
const CLSID kClsidNullRenderer = {0xC1F400A4, 0x3F08, 0x11D3, {0x9F, 0x0B, 0x00, 0x60, 0x08, 0x03, 0x9E, 0x37}};

// The top row is row 767 in memory, and the bytes lie blue, green, red. Nothing is bounds-checked,
// so callers verify the frame size first.
unsigned PixelAt(const unsigned char* frame, int x, int yFromTop) {
    const unsigned char* p = frame + static_cast<size_t>(767 - yFromTop) * 1024 * 3 + x * 3;
    return (unsigned(p[2]) << 16) | (unsigned(p[1]) << 8) | p[0];
}

// The test card (see camfeed/res/make_placeholder.py) scaled to the frame: eight colour bars on the
// upper half, eight grey steps along the bottom.
void ExpectPlaceholder(const std::vector<BYTE>& frame) {
    static const unsigned kBars[] = {0xFFFFFF, 0xFFFF00, 0x00FFFF, 0x00FF00, 0xFF00FF, 0xFF0000, 0x0000FF, 0x000000};
    ASSERT_EQ(frame.size(), 2359296u);
    for (int i = 0; i < 8; ++i) {
        // The middle of a column 128 pixels wide: bar 3 is sampled at x = 448.
        const int x = 64 + 128 * i;
        EXPECT_EQ(PixelAt(frame.data(), x, 100), kBars[i]) << "bar " << i;
        // The steps run from 0 to 252, the same value in all three channels.
        const unsigned grey = 36u * i;
        EXPECT_EQ(PixelAt(frame.data(), x, 700), (grey << 16) | (grey << 8) | grey) << "grey step " << i;
    }
    EXPECT_EQ(PixelAt(frame.data(), 4, 400), 0x000000u);  // the black band behind the title
}

bool ShowsPlaceholder(const std::vector<BYTE>& frame) {
    static const unsigned kBars[] = {0xFFFFFF, 0xFFFF00, 0x00FFFF, 0x00FF00, 0xFF00FF, 0xFF0000, 0x0000FF, 0x000000};
    if (frame.size() != 2359296u) return false;
    for (int i = 0; i < 8; ++i) {
        const unsigned grey = 36u * i;
        if (PixelAt(frame.data(), 64 + 128 * i, 100) != kBars[i] ||
            PixelAt(frame.data(), 64 + 128 * i, 700) != ((grey << 16) | (grey << 8) | grey))
            return false;
    }
    return PixelAt(frame.data(), 4, 400) == 0;
}

// Each end equals the next start: frame 2 runs from 666,666 to 999,999. An empty list passes, so
// the count needs its own check.
void ExpectTimeStampsFromZero(const std::vector<Frame>& frames) {
    for (size_t k = 0; k < frames.size(); ++k) {
        EXPECT_EQ(frames[k].start, REFERENCE_TIME(k) * 333333) << "frame " << k;
        EXPECT_EQ(frames[k].end, REFERENCE_TIME(k + 1) * 333333) << "frame " << k;
        EXPECT_TRUE(frames[k].syncPoint) << "frame " << k;
        EXPECT_EQ(frames[k].length, 2359296) << "frame " << k;
    }
}
