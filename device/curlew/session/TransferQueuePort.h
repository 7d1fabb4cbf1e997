#pragma once
// What the entry and the camera session need of Camlet's transfer queue (the read-ahead of objects the
// camera holds in its memory), besides what the event poll and the deletion ask of it (the hooks). The module state holds one while it exists; without one there is no
// read-ahead and every queued-object command finds no request. The session asks HeadAwaitingHandOut
// under its own lock, so the queue takes its lock inside the session's and never holds it across a
// transaction.
#include "device/curlew/ResultWords.h"
#include "device/curlew/records/DevCtrlRecords.h"
#include "device/curlew/session/ObjectTransferHooks.h"
#include "device/session/ObjectCommands.h"
#include <cstdint>
#include <optional>

namespace ov::curlew {

class TransferQueuePort : public ObjectTransferHooks {
public:
    // Starts the read-ahead for the session handle (session open); stops it, frees every request and
    // waits for the thread (session close).
    virtual DeviceControlResult Start(std::int32_t sessionHandle) = 0;
    virtual void Stop() = 0;

    // Whether the read-ahead has a request for the handle; an object it does not hold is read straight
    // from the camera.
    virtual bool Holds(std::uint32_t handle) = 0;
    using Head = device::QueueHead;
    // The head request, if any.
    virtual std::optional<Head> PeekHead() = 0;
    // The handle of the head request when its object was read completely but not yet handed out in full.
    virtual std::optional<std::uint32_t> HeadAwaitingHandOut() = 0;

    // Command 7 for a queued object: the head's description once the thread has read it.
    virtual DeviceControlResult GetQueuedObjectInfo(ObjectInfoRecord& record) = 0;
    // Command 8: the head object's next chunk (type 1), an abort of a handle's transfer (type 3), the
    // head request dropped once its object was taken (type 4).
    virtual DeviceControlResult ReadQueuedChunk(ObjectDataRecord& record) = 0;
    virtual DeviceControlResult AbortTransfer(std::uint32_t handle) = 0;
    virtual DeviceControlResult DropHeadTransfer(std::uint32_t handle) = 0;
    // Command 8, type 0, for the head object: the thumbnail the thread read before its data, copied into
    // the buffer (at least 57,600 bytes). False when the head is another object or has none kept.
    virtual bool CopyHeadThumbnail(std::uint32_t handle, void* buffer, std::uint32_t length) = 0;

    // A picture the read-ahead keeps, which the camera freed before the host took it: whether it keeps the
    // handle's; command 7 and command 8 on its copy. A queue that keeps none need not answer them.
    virtual bool Keeps(std::uint32_t) { return false; }
    virtual DeviceControlResult GetKeptObjectInfo(ObjectInfoRecord&) { return kNoTransferRequest; }
    virtual DeviceControlResult ReadKept(ObjectDataRecord&, device::KeptRead) { return kNoTransferRequest; }
};

}  // namespace ov::curlew
