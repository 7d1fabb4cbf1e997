#pragma once
// The transport's status word as a result word. Both modules speak to the same transport, whose
// statuses mean the same to either: one table.
#include "device/ResultWords.h"
#include <cstdint>

namespace ov::device {

// The transport's status word -> class word (class << 24, no unit or line); 0 for success and for any
// status the table does not name.
DeviceControlResult MapDriverResult(std::uint32_t status);

}  // namespace ov::device
