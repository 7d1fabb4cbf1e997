/*
 * Adapts the shared read-ahead queue to the hooks that the event poll and the deletion call.
 * Queueing and cancelling act on the queue's requests, while the direct information read and the
 * read-through go to the same source without entering the queue.
 */
#include "device/curlew/transfer/TransferQueue.h"
#include "contracts/DeviceRequestRecords.h"
#include <cstring>

namespace ov::curlew {

using device::TransferRequest;

TransferQueue::TransferQueue(ObjectSource& source, Pause pause) : Reads(&source, pause) {}

TransferQueue::~TransferQueue() { Stop(); }

DeviceControlResult TransferQueue::Start(std::int32_t sessionHandle) {
    // Requests left from an earlier session are freed before the thread starts on the new handle.
    Stop();
    return StartReading(sessionHandle);
}

// ---- the event poll and the deletion -----------------------------------------------------------------

void TransferQueue::EnqueueAndSchedule(std::uint32_t handle) {
    // The request must exist before Schedule can pass it to the thread.
    Enqueue(handle);
    Schedule(handle);
}

ObjectTransferHooks::CancelledTransfer TransferQueue::CancelTransfer(std::uint32_t handle) {
    TransferRequest r = device::InitTransferRequest(handle);
    // Cancel reports the request through r, so the size, bytes read and name below come from
    // there.
    const bool cutShort = Cancel(r, true);
    using Found = CancelledTransfer::Found;
    CancelledTransfer c;
    // Without a request Cancel leaves r as a fresh request, never done.
    c.found = cutShort ? Found::Cancelled : r.done ? Found::Done : Found::NoRequest;
    c.scheduled = r.queued;
    c.size = r.objectSize;
    c.bytesRead = r.bytesRead;
    c.fileNameLength = static_cast<std::uint32_t>(strnlen(r.fileName, sizeof r.fileName));
    return c;
}

DeviceControlResult TransferQueue::ReadObjectInfo(std::uint32_t handle, ObjectInfoRecord& record) {
    record.session = kOvDevCtrlSessionHandle;
    record.handle = handle;
    return source_->ReadInfo(record);
}

DeviceControlResult TransferQueue::ReadObjectThrough(std::uint32_t handle, std::uint32_t from, std::uint32_t size) {
    TransferRequest r = device::InitTransferRequest(handle);
    // Reading goes on from here: with from 4096 and size 10000, 5904 bytes remain.
    r.bytesRead = from;
    r.objectSize = size;
    return source_->ReadThrough(r);
}

}  // namespace ov::curlew
