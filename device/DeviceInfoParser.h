#pragma once
// Reads what the identity check needs from a camera's DeviceInfo dataset, within the bytes received.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace ov::device {

struct DeviceInfoSummary {
    bool supportsSessionCheck = false;  // the camera lists SetCameraLock
    // The model string as 8-bit text, cut to 64 bytes and zero-filled (not terminated when 64 bytes long).
    std::array<char, 64> model{};
};

// None when the dataset ends before the model string.
std::optional<DeviceInfoSummary> ParseDeviceInfo(std::span<const std::uint8_t> bytes);

}  // namespace ov::device
