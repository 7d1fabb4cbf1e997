#pragma once
// A link on which every transaction fails: the transport answers each with a failure (not busy) and never
// sends its removal notice, as when it no longer knows the device. Once every transaction has failed for
// kDeadLinkAfterMs, kDeadLinkAfterFailures of them at least, the link is dead: its failures answer as the
// transport's own lost-connection statuses do (kTransportLost), which reaches the host as the camera's
// removal, until a transaction gets through again. A busy answer is no failure: a link that answers busy is
// alive, and the count starts again.
#include "contracts/TarnResults.h"
#include "device/ResultWords.h"
#include <cstdint>

namespace ov::device {

inline constexpr std::uint64_t kDeadLinkAfterMs = kOvDeadLinkAfterMs;
inline constexpr std::uint32_t kDeadLinkAfterFailures = 3;

class DeadLinkWatch {
public:
    // The transport's answer to one transaction, at nowMs (a monotonic clock); the answer to go on with.
    DeviceControlResult Answer(DeviceControlResult transport, std::uint64_t nowMs) {
        if (transport == 0 || transport == kBusyTransport) {
            failures_ = 0;
            dead_ = false;
            return transport;
        }
        if (failures_ == 0) firstMs_ = nowMs;
        if (failures_ < kDeadLinkAfterFailures) ++failures_;
        dead_ = failures_ >= kDeadLinkAfterFailures && nowMs - firstMs_ >= kDeadLinkAfterMs;
        return dead_ ? kTransportLost : transport;
    }
    // The last transaction found the link dead.
    bool Dead() const { return dead_; }

private:
    std::uint32_t failures_ = 0;  // in a row, counted up to kDeadLinkAfterFailures
    std::uint64_t firstMs_ = 0;   // when the first of them came
    bool dead_ = false;
};

}  // namespace ov::device
