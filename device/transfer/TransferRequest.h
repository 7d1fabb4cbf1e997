#pragma once
// One object queued for read-ahead, as the transfer queue keeps it.
#include "device/records/DevCtrlRecords.h"
#include <cstdint>

namespace ov::device {

enum TransferState : std::int32_t {
    kTransferFailed = 0,
    kTransferAborted = 1,
    kTransferCreated = 2,
    kTransferQueued = 3,
    kTransferStarted = 4,
    kTransferTransferring = 5,
    kTransferComplete = 6,
};

struct TransferRequest {
    std::uint32_t handle = 0;
    std::int32_t state = kTransferCreated;
    std::uint32_t objectSize = 0;  // 0 until known
    std::uint32_t bytesRead = 0;   // by the transfer thread
    char fileName[kOvObjectFileNameSize] = {};
    std::uint32_t ringIndex = 0;  // the ring buffer handed out next
    std::uint32_t bytesHandedOut = 0;
    bool done = false;    // set together with state 6
    bool abort = false;   // set by an abort or a cancel
    bool queued = false;  // set when the request was scheduled
};

// A request {handle, state 2, everything else 0} that is not in the queue.
inline TransferRequest InitTransferRequest(std::uint32_t handle) {
    TransferRequest r;
    r.handle = handle;
    return r;
}

}  // namespace ov::device
