#include "camfeed/CameraFeedHolder.h"
#include "camfeed/FrameSource.h"

namespace ov::camfeed {

// The pin's camera feed, or nothing when it cannot work: the pin then shows the placeholder for good.
std::unique_ptr<FrameSource> CreateFrameSource(HINSTANCE module) {
    std::unique_ptr<CCameraFeedHolder> holder(new (std::nothrow) CCameraFeedHolder);
    if (!holder || !holder->Feed() || !module) return nullptr;
    if (!holder->Feed()->Initialize(module)) return nullptr;
    return holder;
}

}  // namespace ov::camfeed
