#pragma once
#include <cstdint>

namespace ov::curlew {

// The number of camera sessions open in all processes that load this module file. It lives in a data
// section that every process loading the same DLL shares; another module file (CamletB) has its own.
// Changed only under the control lock.
volatile std::uint32_t& SharedSessionCounter();

}  // namespace ov::curlew
