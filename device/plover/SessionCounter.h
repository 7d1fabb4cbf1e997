#pragma once
#include <cstdint>

namespace ov::device {

// The number of camera sessions open in all processes that load this module file: it lives in a data
// section every such process shares. Changed only under the control lock.
volatile std::uint32_t& SharedSessionCounter();

}  // namespace ov::device
