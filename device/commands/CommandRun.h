#pragma once
// What both modules' camera commands share: an operation with up to three parameters and no data sent
// through the session's retrying transaction, and the completion poll of a long-running command.
#include "device/ResultWords.h"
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

// The completion poll: send() at most limit times while stillWorking(answer); between two attempts
// between() (the calling thread's messages and the poll interval). The answer that ends it, or
// timedOut after the last attempt.
template <class Send, class StillWorking, class Between>
DeviceControlResult PollUntilDone(std::uint32_t limit, Send send, StillWorking stillWorking, Between between,
                                  DeviceControlResult timedOut) {
    for (std::uint32_t attempt = 1; attempt <= limit; ++attempt) {
        const DeviceControlResult r = send();
        if (!stillWorking(r)) return r;
        if (attempt < limit) between();
    }
    return timedOut;
}

}  // namespace ov::device
