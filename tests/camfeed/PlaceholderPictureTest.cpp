// Drawing a bitmap into the bottom-up RGB24 frame, whatever the bitmap's own format.
#include "GraphTestSupport.h"
#include "camfeed/PlaceholderPicture.h"
#include <cstdlib>
#include <functional>
#include <vector>

using ov::camfeed::BuildPlaceholderFrame;
using ov::camfeed::DrawBitmapIntoFrame;

namespace {

// Exercises the drawing of GDI bitmaps into a raw frame buffer. The tests create a bitmap in some
// format, paint it from one common 32-bit source, have it drawn into a 40x30 frame and then probe
// single pixels by their row from the top. Further tests cover refused input and the frame built
// from the program's resource. A row takes 40 x 3 = 120 bytes, already a multiple of four, so the
// frame needs no row padding.
constexpr int kW = 40, kH = 30, kStride = kW * 3;
// Quadrants of the source picture, as 0xRRGGBB.
constexpr unsigned kTopLeft = 0xFF0000, kTopRight = 0x00FF00, kBottomLeft = 0x0000FF, kBottomRight = 0xFFFFFF;

unsigned Pixel(const std::vector<BYTE>& frame, int x, int yFromTop) {
    // The top row lies last in memory: yFromTop 7 is stored row 30 - 1 - 7 = 22, so x 10 starts at
    // byte 22 x 120 + 30 = 2670.
    const BYTE* p = frame.data() + static_cast<size_t>(kH - 1 - yFromTop) * kStride + x * 3;
    // Bytes are stored blue, green, red; swapping them here makes the result comparable with the
    // 0xRRGGBB constants.
    return (unsigned(p[2]) << 16) | (unsigned(p[1]) << 8) | p[0];
}

// Channels within a step of 8 (a 16-bit bitmap keeps 5 bits of each).
bool Near(unsigned a, unsigned b) {
    // Channels are compared one by one as signed values, since either may be the larger: 0xFF0000
    // and 0xF80000 differ by 7 in red and pass.
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 8) return false;
    return true;
}

// Fills any bitmap from 32-bit top-down pixels: quadrants for a w x h picture.
void PaintQuadrants(HBITMAP bitmap, int w, int h) {
    // A DWORD 0x00RRGGBB lies in memory as blue, green, red, zero, which is the 32-bit BI_RGB
    // layout, so the colour constants go in unchanged.
    std::vector<DWORD> px(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            px[y * w + x] = y < h / 2 ? (x < w / 2 ? kTopLeft : kTopRight) : (x < w / 2 ? kBottomLeft : kBottomRight);
    BITMAPINFO bi{};
    // The negative height declares the source rows top-down, so px row 0 is the top of the picture
    // whichever way the target bitmap stores its rows.
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    HDC dc = GetDC(nullptr);
    // SetDIBits converts to the bitmap's own format and returns the number of rows it copied.
    ASSERT_EQ(SetDIBits(dc, bitmap, 0, h, px.data(), &bi, DIB_RGB_COLORS), h);
    ReleaseDC(nullptr, dc);
}

HBITMAP DibSection(int w, int h, int bits, bool topDown) {
    // BITMAPINFO has room for one colour only; this struct puts a full 256-entry table right
    // behind the header.
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colours[256];
    } bi{};
    bi.header = {sizeof(BITMAPINFOHEADER), w, topDown ? -h : h, 1, static_cast<WORD>(bits), BI_RGB, 0, 0, 0, 0, 0};
    if (bits == 8) {
        // RGBQUAD runs blue, green, red, so these are black, red, green, blue and white: every
        // quadrant colour has an exact palette entry.
        const RGBQUAD palette[] = {{0, 0, 0, 0}, {0, 0, 255, 0}, {0, 255, 0, 0}, {255, 0, 0, 0}, {255, 255, 255, 0}};
        std::copy(std::begin(palette), std::end(palette), bi.colours);
        // Zero here would mean a full table of 256 colours.
        bi.header.biClrUsed = 5;
    }
    void* pixels = nullptr;
    HDC dc = GetDC(nullptr);
    HBITMAP b = CreateDIBSection(dc, reinterpret_cast<BITMAPINFO*>(&bi), DIB_RGB_COLORS, &pixels, nullptr, 0);
    ReleaseDC(nullptr, dc);
    return b;
}

// The screen's DC decides the depth; a fresh memory DC would give a monochrome bitmap. The caller
// deletes the result.
HBITMAP DisplayBitmap(int w, int h) {
    HDC dc = GetDC(nullptr);
    HBITMAP b = CreateCompatibleBitmap(dc, w, h);
    ReleaseDC(nullptr, dc);
    return b;
}

}  // namespace

TEST(PlaceholderPicture, AnyBitmapFormatLandsUprightWithItsColours) {
    struct Case {
        const char* name;
        std::function<HBITMAP()> make;
    };
    const Case cases[] = {
        {"24-bit bottom-up", [] { return DibSection(8, 6, 24, false); }},
        {"32-bit top-down", [] { return DibSection(8, 6, 32, true); }},
        {"8-bit palette", [] { return DibSection(8, 6, 8, false); }},
        {"16-bit", [] { return DibSection(8, 6, 16, false); }},
        {"display depth", [] { return DisplayBitmap(8, 6); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HBITMAP bitmap = c.make();
        ASSERT_NE(bitmap, nullptr);
        PaintQuadrants(bitmap, 8, 6);
        // The 0x77 fill is neither black nor a quadrant colour, so pixels the drawing leaves
        // untouched fail the checks.
        std::vector<BYTE> frame(static_cast<size_t>(kStride) * kH, 0x77);
        ASSERT_TRUE(DrawBitmapIntoFrame(bitmap, frame.data(), kW, kH, kStride));
        DeleteObject(bitmap);
        // 8x6 fills the 40x30 frame whole: each quadrant is 20x15.
        EXPECT_TRUE(Near(Pixel(frame, 10, 7), kTopLeft)) << std::hex << Pixel(frame, 10, 7);
        EXPECT_TRUE(Near(Pixel(frame, 30, 7), kTopRight)) << std::hex << Pixel(frame, 30, 7);
        EXPECT_TRUE(Near(Pixel(frame, 10, 22), kBottomLeft)) << std::hex << Pixel(frame, 10, 22);
        EXPECT_TRUE(Near(Pixel(frame, 30, 22), kBottomRight)) << std::hex << Pixel(frame, 30, 22);
    }
}

TEST(PlaceholderPicture, AWiderPictureIsCentredBetweenBlackBands) {
    HBITMAP bitmap = DibSection(16, 6, 24, false);
    ASSERT_NE(bitmap, nullptr);
    PaintQuadrants(bitmap, 16, 6);
    std::vector<BYTE> frame(static_cast<size_t>(kStride) * kH, 0x77);
    ASSERT_TRUE(DrawBitmapIntoFrame(bitmap, frame.data(), kW, kH, kStride));
    DeleteObject(bitmap);
    // Scaled to 40x15, rows 7 to 21 from the top.
    EXPECT_EQ(Pixel(frame, 20, 0), 0u);
    // Of the 30 - 15 = 15 spare rows, 7 go above and 8 below; rows 6 and 22 are the black ones
    // touching the picture, where a shift by one row would show.
    EXPECT_EQ(Pixel(frame, 20, 6), 0u);
    // Compared exactly, as a 24-bit source keeps all eight bits of a channel.
    EXPECT_EQ(Pixel(frame, 5, 7), kTopLeft);
    EXPECT_EQ(Pixel(frame, 35, 21), kBottomRight);
    EXPECT_EQ(Pixel(frame, 20, 22), 0u);
    EXPECT_EQ(Pixel(frame, 20, 29), 0u);
}

TEST(PlaceholderPicture, RefusesWhatItCannotDraw) {
    std::vector<BYTE> frame(static_cast<size_t>(kStride) * kH);
    EXPECT_FALSE(DrawBitmapIntoFrame(nullptr, frame.data(), kW, kH, kStride));
    HBITMAP bitmap = DibSection(8, 6, 24, false);
    EXPECT_FALSE(DrawBitmapIntoFrame(bitmap, frame.data(), kW, kH, kW * 3 - 1));  // rows too short
    DeleteObject(bitmap);
    std::vector<BYTE> placeholder;
    EXPECT_FALSE(BuildPlaceholderFrame(nullptr, 1024, 768, placeholder));  // no module, no resource
    EXPECT_TRUE(placeholder.empty());
}

TEST(PlaceholderPicture, TheResourceBecomesTheTestCardFrame) {
    std::vector<BYTE> frame;
    // The null name gives the running executable's module, so the picture resource has to be
    // linked into the test program itself.
    ASSERT_TRUE(BuildPlaceholderFrame(GetModuleHandleW(nullptr), 1024, 768, frame));
    ExpectPlaceholder(frame);
}
