#pragma once
#include <windows.h>
#include <memory>

namespace ov::camfeed {

// Where live pictures come from (the camera feed). The output pin asks it for every frame and falls
// back to the placeholder picture whenever it has none. Both calls take the feed's lock themselves.
class FrameSource {
public:
    virtual ~FrameSource() = default;

    // Fills a bottom-up RGB24 frame. True: the source is live, and the frame holds its newest picture
    // (or is left as it was when no new picture came). False: the caller shows the placeholder.
    virtual bool GetFrame(BYTE* frame, int width, int height, int stride) = 0;
    // Releases the camera when the graph stops; a later GetFrame may open it again.
    virtual void Close() = 0;
};

// The source for a new output pin, or null when the pin shows the placeholder for its whole life.
std::unique_ptr<FrameSource> CreateFrameSource(HINSTANCE module);

}  // namespace ov::camfeed
