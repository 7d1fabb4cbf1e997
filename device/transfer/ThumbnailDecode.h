#pragma once
// Turns the JPEG thumbnail the camera sent into the 160 x 120 RGB picture the host is handed. Both
// modules decode alike; each hands in its own result words. Pure code on the bounded JPEG reader.
#include "contracts/DevCtrlCommon.h"
#include <cstddef>
#include <cstdint>
#include <span>

namespace ov::device {

// The module's words for the decode's failures.
struct ThumbnailWords {
    DeviceControlResult pictureNoMemory = 0;  // no memory for the 57,600-byte picture
    DeviceControlResult workNoMemory = 0;     // no memory for the decoder's work area
    DeviceControlResult tooLarge = 0;         // the JPEG has more than 160 x 120 pixels
    DeviceControlResult cut = 0;              // the answer holds nothing, or a JPEG cut short
};

// The JPEG lies in the first `received` bytes of `buffer`. When its headers can be read it is decoded and
// the picture replaces the first 57,600 bytes of the buffer; when they cannot, the buffer keeps the
// camera's bytes, the rest of the 57,600 cleared, and the answer is still 0. An answer cut short (nothing,
// or a JPEG whose end did not arrive) and a picture of more than 160 x 120 pixels are refused.
DeviceControlResult DecodeThumbnailInPlace(std::span<std::uint8_t> buffer, std::size_t received,
                                           const ThumbnailWords& words);

}  // namespace ov::device
