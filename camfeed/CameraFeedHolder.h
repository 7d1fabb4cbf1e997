#pragma once
#include "camfeed/CameraFeed.h"
#include "camfeed/FrameSource.h"
#include <memory>

namespace ov::camfeed {

// Owns the output pin's camera feed; gives the feed up (closed, mutexes released) on Reset.
class CCameraFeedHolder : public FrameSource {
public:
    CCameraFeedHolder();
    ~CCameraFeedHolder() override;

    CCameraFeed* Feed() const { return feed_.get(); }
    void Reset();

    bool GetFrame(BYTE* frame, int width, int height, int stride) override;
    void Close() override;

private:
    std::unique_ptr<CCameraFeed> feed_;
};

}  // namespace ov::camfeed
