/*
 * Paints synthetic frames and stills into an RgbImage. Both painters fill the background first and
 * call PaintNumberPanel last, so the number stays on top of everything else. The panel sizes the
 * text and hands it to DrawDigits, which places one seven-segment digit after another. Digits,
 * panel, bar and block all end in FillRect, whose clipping lets callers pass positions partly or
 * wholly outside the picture.
 */
#include "sim/jpeg/TestPicture.h"

#include <algorithm>
#include <string>

namespace ov::sim {

namespace {

// Segments a..g of the digits 0-9 as bits 0..6.
constexpr std::uint8_t kSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};

// The digit indexes kSegments unchecked, so it must be 0..9; DrawDigits filters for that. With h =
// 40 the digit is 20 wide with strokes 4 thick, and a 1 (0x06) draws just the two right-hand
// strokes.
void DrawDigit(RgbImage& img, int x, int y, int h, int digit, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    int w = h / 2, t = std::max(2, h / 10), half = h / 2;
    std::uint8_t s = kSegments[digit];
    if (s & 0x01) FillRect(img, x, y, w, t, r, g, b);                        // a: top
    if (s & 0x02) FillRect(img, x + w - t, y, t, half, r, g, b);             // b: upper right
    if (s & 0x04) FillRect(img, x + w - t, y + half, t, h - half, r, g, b);  // c: lower right
    if (s & 0x08) FillRect(img, x, y + h - t, w, t, r, g, b);                // d: bottom
    if (s & 0x10) FillRect(img, x, y + half, t, h - half, r, g, b);          // e: lower left
    if (s & 0x20) FillRect(img, x, y, t, half, r, g, b);                     // f: upper left
    if (s & 0x40) FillRect(img, x, y + half - t / 2, w, t, r, g, b);         // g: middle
}

void PaintNumberPanel(RgbImage& img, std::uint32_t number) {
    std::string text = std::to_string(number);
    int h = std::max(8, img.height / 4);
    int digitW = h / 2 + h / 5;
    int totalW = digitW * static_cast<int>(text.size());
    // Shrinks in proportion when the digits would pass nine tenths of the width: at 640x480 seven
    // digits need 588 pixels of 576, so h drops from 120 to 117 and totalW to 567. The floor of 8
    // can still leave the text too wide for a tiny picture.
    if (totalW > img.width * 9 / 10) {
        h = std::max(8, h * img.width * 9 / 10 / std::max(1, totalW));
        digitW = h / 2 + h / 5;
        totalW = digitW * static_cast<int>(text.size());
    }
    int x = (img.width - totalW) / 2, y = (img.height - h) / 2;
    int pad = std::max(2, h / 8);
    FillRect(img, x - pad, y - pad, totalW + 2 * pad, h + 2 * pad, 16, 16, 16);
    DrawDigits(img, x, y, h, text, 255, 255, 255);
}

}  // namespace

void FillRect(RgbImage& img, int x, int y, int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    int x0 = std::max(0, x), y0 = std::max(0, y);
    int x1 = std::min(img.width, x + w), y1 = std::min(img.height, y + h);
    for (int yy = y0; yy < y1; ++yy)
        for (int xx = x0; xx < x1; ++xx) {
            std::uint8_t* p = img.At(xx, yy);
            p[0] = r;
            p[1] = g;
            p[2] = b;
        }
}

int DrawDigits(RgbImage& img, int x, int y, int digitHeight, std::string_view digits, std::uint8_t r, std::uint8_t g,
               std::uint8_t b) {
    int step = digitHeight / 2 + digitHeight / 5;
    int start = x;
    for (char c : digits) {
        if (c >= '0' && c <= '9') DrawDigit(img, x, y, digitHeight, c - '0', r, g, b);
        x += step;
    }
    return x - start;
}

RgbImage PaintLiveViewFrame(int width, int height, std::uint32_t frame) {
    RgbImage img(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = img.At(x, y);
            p[0] = static_cast<std::uint8_t>(40 + (x * 120) / std::max(1, width));
            p[1] = static_cast<std::uint8_t>(60 + (y * 100) / std::max(1, height));
            p[2] = static_cast<std::uint8_t>(90 + ((x + y + static_cast<int>(frame) * 4) % 64));
        }
    // A bar that walks across the picture, one step per frame.
    int barW = std::max(4, width / 16);
    // The period is width + barW, so the bar enters from beyond the left edge and leaves fully on
    // the right: at width 640 it starts at -40, moves 10 pixels a frame and starts over at frame
    // 68. The remainder is taken unsigned; barW comes off afterwards because the result may be
    // negative.
    int barX = static_cast<int>((frame * static_cast<std::uint32_t>(std::max(2, width / 64))) %
                                static_cast<std::uint32_t>(width + barW)) -
               barW;
    FillRect(img, barX, 0, barW, height, 240, 200, 40);
    // A block that walks down on the left.
    int blockH = std::max(4, height / 12);
    int blockY = static_cast<int>((frame * 3u) % static_cast<std::uint32_t>(height + blockH)) - blockH;
    FillRect(img, 0, blockY, std::max(4, width / 20), blockH, 220, 40, 60);
    PaintNumberPanel(img, frame);
    return img;
}

RgbImage PaintStill(int width, int height, std::uint32_t seed) {
    RgbImage img(width, height);
    // Each channel's base stays in 60..209; seed 1 gives 113, 157 and 91.
    std::uint8_t br = static_cast<std::uint8_t>(60 + (seed * 53) % 150);
    std::uint8_t bg = static_cast<std::uint8_t>(60 + (seed * 97) % 150);
    std::uint8_t bb = static_cast<std::uint8_t>(60 + (seed * 31) % 150);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = img.At(x, y);
            // The lower bound of 1 avoids a division by zero in pictures narrower than 8 or lower
            // than 6 pixels.
            bool check = ((x / std::max(1, width / 8)) + (y / std::max(1, height / 6))) % 2 == 0;
            p[0] = check ? br : static_cast<std::uint8_t>(br / 2);
            p[1] = check ? bg : static_cast<std::uint8_t>(bg / 2);
            p[2] = check ? bb : static_cast<std::uint8_t>(bb / 2);
        }
    PaintNumberPanel(img, seed);
    return img;
}

}  // namespace ov::sim
