#pragma once
#include <windows.h>

namespace ov::camfeed {

// Registers (true) or unregisters (false) the COM server and the filter in the video-input
// category. The HRESULT of the last step that ran.
HRESULT RegisterFilterServer(bool registering);

}  // namespace ov::camfeed
