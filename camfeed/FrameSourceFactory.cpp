#include "camfeed/FrameSource.h"

namespace ov::camfeed {

// No camera feed is built into the filter yet: every pin shows the placeholder.
std::unique_ptr<FrameSource> CreateFrameSource(HINSTANCE) { return nullptr; }

}  // namespace ov::camfeed
