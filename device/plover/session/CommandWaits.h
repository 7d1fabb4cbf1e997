#pragma once
// How command 6 waits for the camera. Tests shorten the pause and cap the poll counts.
#include <cstdint>

namespace ov::device {

struct CommandWaits {
    static constexpr std::uint32_t kPollIntervalMs = 100;
    void (*pause)(std::uint32_t ms) = nullptr;  // Sleep when null
    void (*pump)() = nullptr;                   // the calling thread's messages when null
    std::uint32_t pollCap = 0;                  // 0: the specified limits
};

}  // namespace ov::device
