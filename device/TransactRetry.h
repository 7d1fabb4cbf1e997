#pragma once
// How both modules' sessions reach the camera: one transaction under the transaction lock, and one more
// after a pause when the transport answers busy. A camera's own busy answer (0xFE00xxxx) is not retried.
// A link still busy after the pause is no lost camera: the answer stays busy, which the caller may try
// again later; only the transport's removal notice or a dead link (class 5: the transport's lost connection,
// or every transaction failing for seconds, session/DeadLink.h) mean the camera is gone.
#include "device/ControlLock.h"
#include "device/ResultWords.h"
#include "os/CriticalSection.h"
#include <cstdint>

namespace ov::device {

inline constexpr std::uint32_t kTransportBusyPauseMs = 1000;

// execute(request) runs one transaction; the request is restored before the second try. A second busy
// answer is the answer (kBusyTransport).
template <class Request, class Execute>
DeviceControlResult TransactWithRetry(ControlLock* transactionLock, void (*pause)(std::uint32_t ms), Request& request,
                                      Execute execute) {
    os::OptionalLockGuard transaction(transactionLock);
    const Request original = request;
    DeviceControlResult r = execute(request);
    if (r == kBusyTransport) {
        pause(kTransportBusyPauseMs);
        request = original;
        r = execute(request);
    }
    return r;
}

}  // namespace ov::device
