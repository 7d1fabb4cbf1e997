#pragma once
// The camera's event data set (answer of 0x941C): a u32 record count (low 16 bits used), then records
// {u16 event code, u16 parameter count n, u32 parameters[n]}. Pure codec.
#include "device/plover/ResultWords.h"
#include <cstdint>
#include <span>
#include <vector>

namespace ov::device {

struct CameraEvent {
    std::uint16_t code = 0;
    std::uint32_t p0 = 0;  // parameters the record does not carry read as 0
    std::uint32_t p1 = 0;
};

inline constexpr std::size_t kEventDatasetBufferSize = 4100;

// Reads every record of the bytes received. Fails with kEventDatasetTruncated, leaving out empty, when
// the count or a record's parameter count announces more than was received.
DeviceControlResult ParseEventDataset(std::span<const std::uint8_t> answer, std::vector<CameraEvent>& out);

}  // namespace ov::device
