#pragma once
// Turns what the transport (device/DriverResult.h) and the camera answer into result words.
#include "device/plover/ResultWords.h"
#include "device/DriverResult.h"
#include <cstdint>
#include <span>

namespace ov::device {

// A camera's PTP answer -> (class << 24) | response code, 0 for success. For StartMovieRecInCard answered OK with
// exactly one response parameter, the parameter selects the class alone (0x19000000, 0x1A000000, 0x1B000000).
DeviceControlResult MapResponseCode(std::uint16_t operationCode, std::uint16_t responseCode,
                                    std::span<const std::uint32_t> responseParams);

}  // namespace ov::device
