#pragma once
// The camera's pending events as vendor operation 0x90C7 delivers them: a u16 count, then per event a
// u16 event code and one u32 parameter. Pure codec.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace ov::curlew {

struct CheckEvent {
    std::uint16_t code;
    std::uint32_t parameter;
};

// What the poll offers the camera: the count and 256 events.
inline constexpr std::size_t kCheckEventBufferSize = 1538;
inline constexpr std::size_t kCheckEventCapacity = (kCheckEventBufferSize - 2) / 6;
static_assert(kCheckEventCapacity == 256);

struct CheckEventList {
    std::size_t count = 0;
    std::array<CheckEvent, kCheckEventCapacity> events{};
};

// The events of `data`, the bytes received, in order: the camera's count is cut to the whole events
// received and to 256. Nothing received, or not even a count, gives no events.
CheckEventList ParseCheckEventData(std::span<const std::uint8_t> data);

}  // namespace ov::curlew
