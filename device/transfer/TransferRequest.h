#pragma once
// One object queued for read-ahead, as both modules' transfer queues keep it (92 bytes).
#include <cstddef>
#include <cstdint>

#include "device/PictureName.h"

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

// The file name a request keeps: as long as both modules' object records carry it.
inline constexpr std::size_t kTransferFileNameSize = kPictureNameSize;

struct TransferRequest {
    std::uint32_t handle = 0;
    std::int32_t state = kTransferCreated;
    std::uint32_t objectSize = 0;  // 0 until known
    std::uint32_t bytesRead = 0;   // by the transfer thread
    char fileName[kTransferFileNameSize] = {};
    std::uint32_t ringIndex = 0;  // the ring buffer handed out next
    std::uint32_t bytesHandedOut = 0;
    bool done = false;    // set together with state 6
    bool abort = false;   // set by an abort or a cancel
    bool queued = false;  // set when the request was scheduled
};

static_assert(sizeof(TransferRequest) == 92);
static_assert(offsetof(TransferRequest, fileName) == 16);
static_assert(offsetof(TransferRequest, done) == 88);

// A request {handle, state 2, everything else 0} that is not in the queue.
inline TransferRequest InitTransferRequest(std::uint32_t handle) {
    TransferRequest r;
    r.handle = handle;
    return r;
}

}  // namespace ov::device
