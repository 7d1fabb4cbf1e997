#pragma once
// What the session and its event lists need of the transfer queue (built on top of this layer).
// The session asks HeadAwaitingHandOut while it holds its own lock, so the queue takes its lock inside
// the session's and must never hold it across a transaction.
#include <cstdint>
#include <optional>

namespace ov::device {

class TransferQueuePort {
public:
    virtual ~TransferQueuePort() = default;
    // The handle of the head request when the transfer thread has read it completely but it has not been
    // handed out completely yet; none otherwise.
    virtual std::optional<std::uint32_t> HeadAwaitingHandOut() = 0;
    // Appends a request for the handle and schedules it; false when scheduling found no request for it.
    virtual bool EnqueueAndSchedule(std::uint32_t handle) = 0;
    // The camera holds the handle's picture in its memory, which it frees once the picture is read
    // through: its data are not read ahead before the host reads them.
    virtual void WaitForHost(std::uint32_t handle) = 0;
};

}  // namespace ov::device
