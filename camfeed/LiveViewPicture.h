#pragma once
#include <windows.h>
#include "camfeed/LiveViewLayout.h"
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ov::camfeed {

// Decodes the JPEG of live-view blocks (FindJpegStart) with the platform's picture loader and centres
// it into a bottom-up RGB24 frame (CentrePicture), one block after another on one thread. It keeps its
// memory between pictures (the copy the loader reads from, the decoded rows, the device context), so
// that a steady stream of pictures allocates nothing of its own.
class LiveViewDecoder {
public:
    LiveViewDecoder() = default;
    ~LiveViewDecoder();
    LiveViewDecoder(const LiveViewDecoder&) = delete;
    LiveViewDecoder& operator=(const LiveViewDecoder&) = delete;

    // False, with the frame untouched, when there is no picture to show.
    bool Decode(const std::uint8_t* bytes, std::size_t count, BYTE* frame, int width, int height, int stride);
    // The last picture decoded, into the frame again (a frame without a new picture shows it, whichever
    // buffer of the graph the frame is); false, with the frame untouched, when there is none.
    bool Redraw(BYTE* frame, int width, int height, int stride) const;

private:
    bool Load(const std::uint8_t* jpeg, std::size_t length);
    bool ReadPixels(HBITMAP bitmap);

    HGLOBAL memory_ = nullptr;  // movable, at least memoryBytes_
    std::size_t memoryBytes_ = 0;
    HDC dc_ = nullptr;
    int pictureWidth_ = 0, pictureHeight_ = 0;
    std::size_t rowBytes_ = 0;
    std::vector<BYTE> pixels_;  // the decoded picture's rows, bottom-up; grows only
};

// One block with a decoder of its own.
bool DecodeLiveViewFrame(const std::uint8_t* bytes, std::size_t count, BYTE* frame, int width, int height, int stride);

}  // namespace ov::camfeed
