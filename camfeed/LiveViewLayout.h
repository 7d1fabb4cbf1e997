#pragma once
// Where the JPEG lies in a camera's live-view block, and how a decoded picture is centred into a video
// frame. Pure code without Windows headers, so that it is fuzzed natively.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace ov::camfeed {

// Where the JPEG starts in a live-view block: behind the camera's header (00 01 00 00, the offset
// big-endian in bytes 8 to 11), at the first FF D8 within the first 1,024 bytes, or else at 512.
// Nothing when the block cannot hold a picture there (a header cut short, an offset at or past the end).
std::optional<std::size_t> FindJpegStart(const std::uint8_t* bytes, std::size_t count);

// Rows of 3-byte pixels, `rowBytes` apart, bottom row first.
struct PixelRows {
    std::span<const std::uint8_t> bytes;
    int width = 0;
    int height = 0;
    std::size_t rowBytes = 0;
};

// The frame's rows, `stride` apart.
struct FrameRows {
    std::span<std::uint8_t> bytes;
    int width = 0;
    int height = 0;
    std::size_t stride = 0;
};

// Whether the rows hold width x height pixels within their bytes.
bool HoldsRows(const PixelRows& rows);
bool HoldsRows(const FrameRows& rows);

// Centres the picture into the frame: black around a smaller picture, the middle of a larger one.
// False, with the frame untouched, when either does not hold its rows.
bool CentrePicture(const PixelRows& picture, const FrameRows& frame);

}  // namespace ov::camfeed
