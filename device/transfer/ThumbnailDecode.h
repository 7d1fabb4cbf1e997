#pragma once
// Turns the JPEG thumbnail the camera sent into the 160 x 120 RGB picture the host is handed.
#include "device/DeviceResult.h"
#include <cstddef>
#include <cstdint>
#include <span>

namespace ov::device {

// The JPEG lies in the first `received` bytes of `buffer`. When its headers can be read it is decoded and
// the picture replaces the first 57,600 bytes of the buffer; when they cannot, the buffer keeps the
// camera's bytes and the answer is still 0. A picture of more than 160 x 120 pixels is refused.
DeviceControlResult DecodeThumbnailInPlace(std::span<std::uint8_t> buffer, std::size_t received);

}  // namespace ov::device
