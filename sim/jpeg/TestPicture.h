#pragma once
// Pictures a simulated camera shows: a colour pattern that moves with the frame number and the
// number itself in large seven-segment digits, so a frozen picture can be told from a live one.
#include <cstdint>
#include <string_view>

#include "sim/jpeg/JpegEncoder.h"

namespace ov::sim {

void FillRect(RgbImage& img, int x, int y, int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b);
// Draws decimal digits (other characters leave a gap) with the given digit height; returns the width drawn.
int DrawDigits(RgbImage& img, int x, int y, int digitHeight, std::string_view digits, std::uint8_t r, std::uint8_t g,
               std::uint8_t b);

// A frame of the live view: moving bars over a gradient, the frame number in the middle.
RgbImage PaintLiveViewFrame(int width, int height, std::uint32_t frame);
// A still picture: a pattern chosen by the seed, the seed's number in the middle.
RgbImage PaintStill(int width, int height, std::uint32_t seed);

}  // namespace ov::sim
