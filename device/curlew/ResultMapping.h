#pragma once
// What the transport and the camera answer, as Camlet's result words.
#include "device/curlew/ResultWords.h"
#include "device/DriverResult.h"
#include <cstdint>

namespace ov::camlet {

// The transport's status: its statuses mean the same to both modules (device/DriverResult.h).
using device::MapDriverResult;

// A camera's PTP answer -> (class << 24) | response code; 0 for OK (and for a response code of 0).
// Response parameters play no part.
DeviceControlResult MapResponseCode(std::uint16_t responseCode);

}  // namespace ov::camlet
