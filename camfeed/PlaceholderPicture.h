#pragma once
#include <windows.h>
#include <vector>

namespace ov::camfeed {

// Draws a bitmap into a bottom-up RGB24 frame (B, G, R per pixel): scaled to fit with its aspect
// kept, centred, black around it, top row of the picture at the top of the frame. The pixels are
// read as 32-bit top-down DIB bits, so the bitmap's own format and the display depth do not matter.
bool DrawBitmapIntoFrame(HBITMAP bitmap, BYTE* frame, int width, int height, int stride);

// The placeholder picture (bitmap resource 103 of the module) as a frame of width x height x 3 bytes.
bool BuildPlaceholderFrame(HINSTANCE module, int width, int height, std::vector<BYTE>& frame);

}  // namespace ov::camfeed
