#pragma once
#include <windows.h>
#include "camfeed/LiveViewLayout.h"
#include <cstddef>
#include <cstdint>

namespace ov::camfeed {

// Decodes the block's JPEG (FindJpegStart) with the platform's picture loader and centres it into a
// bottom-up RGB24 frame (CentrePicture). False, with the frame untouched, when there is no picture to show.
bool DecodeLiveViewFrame(const std::uint8_t* bytes, std::size_t count, BYTE* frame, int width, int height, int stride);

}  // namespace ov::camfeed
