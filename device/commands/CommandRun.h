#pragma once
// What both modules' camera commands share: an operation with up to three parameters and no data sent
// through the session's retrying transaction, and the completion poll of a long-running command, bounded
// in time on a link that stays busy.
#include "device/ResultWords.h"
#include "device/TransactRetry.h"
#include <windows.h>
#include <algorithm>
#include <cstdint>

namespace ov::device {

template <class Session>
DeviceControlResult SendOperation(Session& session, std::uint16_t code, std::uint32_t p0 = 0, std::uint32_t p1 = 0,
                                  std::uint32_t p2 = 0) {
    typename Session::Transaction t;
    t.code = code;
    t.params[0] = p0;
    t.params[1] = p1;
    t.params[2] = p2;
    return session.Transact(t);
}

// A link that stays busy ends the completion poll long before the row's count: the poll runs under the
// control lock. After this long of busy-link answers in a row, as long as the read-ahead waits for a busy
// camera, the poll gives up with the link's busy answer; the caller may ask again. Measured by the clock
// from the first of them, so that a transport slow to answer busy does not stretch it; the pauses count
// even when shortened (tests): the transaction's retry pause behind each busy-link answer and the poll's
// intervals between them.
inline constexpr std::uint32_t kBusyLinkPollMs = 5000;

// The completion poll: send() at most limit times while stillWorking(answer); between two attempts
// between() (the calling thread's messages and a pause of intervalMs). The answer that ends it, or
// timedOut after the last attempt, or kBusyTransport once the link has stayed busy for kBusyLinkPollMs.
// A camera that answers busy itself is polled up to the limit.
template <class Send, class StillWorking, class Between>
DeviceControlResult PollUntilDone(std::uint32_t limit, std::uint32_t intervalMs, Send send, StillWorking stillWorking,
                                  Between between, DeviceControlResult timedOut) {
    std::uint64_t busySinceMs = 0;  // when the first busy-link answer in a row was asked for
    std::uint64_t pausedMs = 0;     // the pauses behind the busy-link answers in a row
    for (std::uint32_t attempt = 1; attempt <= limit; ++attempt) {
        const std::uint64_t askedMs = ::GetTickCount64();
        const DeviceControlResult r = send();
        const bool linkBusy = r == kBusyTransport;
        if (!linkBusy) {
            pausedMs = 0;
        } else {
            if (pausedMs == 0) busySinceMs = askedMs;
            pausedMs += kTransportBusyPauseMs;
            if (std::max(pausedMs, ::GetTickCount64() - busySinceMs) >= kBusyLinkPollMs) return kBusyTransport;
        }
        if (!stillWorking(r)) return r;
        if (attempt < limit) {
            between();
            if (linkBusy) pausedMs += intervalMs;
        }
    }
    return timedOut;
}

}  // namespace ov::device
