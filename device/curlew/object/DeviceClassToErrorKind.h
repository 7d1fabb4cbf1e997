#pragma once
// The error kind that the class of a DeviceControlResult stands for, in Camlet's numbering.
#include <cstdint>

namespace ov::curlew {

std::int32_t DeviceClassToErrorKind(std::uint32_t resultClass);

}  // namespace ov::curlew
