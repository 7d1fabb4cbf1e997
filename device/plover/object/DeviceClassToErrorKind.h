#pragma once
// The error kind that a DeviceControlResult class stands for.
#include <cstdint>

namespace ov {

std::int32_t DeviceClassToErrorKind(std::uint32_t resultClass);

}  // namespace ov
