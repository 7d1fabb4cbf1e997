#pragma once
#include <cstdint>

namespace ov::camfeed {

// The index into the camera's live-view image sizes {1, 2, 3} that the user's setting picks.
// A missing or unknown setting is rewritten as 3; a key that cannot be opened picks index 2.
std::uint32_t ReadImageSizeSetting();

}  // namespace ov::camfeed
