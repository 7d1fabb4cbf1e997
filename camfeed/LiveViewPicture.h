#pragma once
#include <windows.h>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace ov::camfeed {

// Where the JPEG starts in a live-view block: behind the camera's header (00 01 00 00, the offset
// big-endian in bytes 8 to 11), at the first FF D8 within the first 1,024 bytes, or else at 512.
// Nothing when the block cannot hold a picture there (a header cut short, an offset at or past the end).
std::optional<std::size_t> FindJpegStart(const std::uint8_t* bytes, std::size_t count);

// Decodes the block's JPEG with the platform's picture loader and centres it into a bottom-up RGB24
// frame: black around a smaller picture, the middle of a larger one. False, with the frame untouched,
// when there is no picture to show.
bool DecodeLiveViewFrame(const std::uint8_t* bytes, std::size_t count, BYTE* frame, int width, int height, int stride);

}  // namespace ov::camfeed
