#pragma once
// How Camlet's commands wait for a busy camera: between two attempts the host thread's paint and close
// messages are dispatched and the thread pauses. Tests hand in their own pause (a clock that only
// counts) and pump.
#include <cstdint>

namespace ov::curlew {

struct CommandWaits {
    static constexpr std::uint32_t kPollIntervalMs = 100;
    void (*pause)(std::uint32_t ms) = nullptr;  // Sleep when null
    void (*pump)() = nullptr;                   // PumpPaintAndClose when null

    // One wait between attempts: the messages, then the pause.
    void Between(std::uint32_t ms) const;
    // The pause alone.
    void Pause(std::uint32_t ms) const;
};

// Dispatches the calling thread's waiting paint and close messages. Every other message stays queued
// for the host's own loop; a quit message met on the way is posted again.
void PumpPaintAndClose();

}  // namespace ov::curlew
