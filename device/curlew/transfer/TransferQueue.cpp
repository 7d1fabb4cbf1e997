#include "device/curlew/transfer/TransferQueue.h"
#include "contracts/DeviceRequestRecords.h"
#include <algorithm>
#include <cstring>
#include <new>
#include <windows.h>

namespace ov::curlew {

using device::TransferRequest;
using namespace device;  // the request's states

TransferQueue::TransferQueue(ObjectSource& source, Pause pause)
    : Core(kRingBufferSize, {kQueueNoRing, kQueueNoThread, kScheduleNoRequest, kNoTransferRequest, kNoTransferRequest},
           pause),
      source_(source) {}

TransferQueue::~TransferQueue() { Stop(); }

DeviceControlResult TransferQueue::Start(std::int32_t sessionHandle) {
    Stop();
    return StartThread(sessionHandle, [this] { ThreadProc(); });
}

// ---- the thread ---------------------------------------------------------------------------------------------

template <class GiveUp>
DeviceControlResult TransferQueue::Describe(std::uint32_t handle, ObjectInfoRecord& info, GiveUp giveUp) {
    return ReadWhileBusy(
        [&] {
            info = {};
            info.session = sessionHandle_;
            info.handle = handle;
            return source_.ReadInfo(info);
        },
        giveUp);
}

void TransferQueue::ThreadProc() {
    ServeHeads([this](std::uint64_t serial) { ReadHead(serial); });
}

// The head's description, its thumbnail, then its data buffer by buffer. The host may drop or cancel the
// head at any unlocked moment: the thread then leaves it.
void TransferQueue::ReadHead(std::uint64_t serial) {
    std::uint32_t handle = 0;
    {
        os::LockGuard guard(lock_);
        TransferRequest* head = HeadIfSerial(serial);
        if (!head) return;
        handle = head->handle;
    }
    auto gone = [&] { return HeadGone(serial); };
    ObjectInfoRecord info{};
    const DeviceControlResult described = Describe(handle, info, gone);
    // Taken before the data: once the data are read through, the camera has freed the object.
    std::unique_ptr<std::uint8_t[]> thumbnail =
        Succeeded(described) && !gone() ? ReadThumbnail(handle, serial) : nullptr;
    {
        os::LockGuard guard(lock_);
        TransferRequest* head = HeadIfSerial(serial);
        if (!head) return;
        if (!Succeeded(described)) {
            head->state = kTransferFailed;
            return;
        }
        head->objectSize = info.compressedSize;
        std::memcpy(head->fileName, info.fileName, sizeof head->fileName);
        info_ = info;
        requests_.front().extra.thumbnail = std::move(thumbnail);
        requests_.front().extra.described = true;
        head->state = kTransferTransferring;
    }

    FillRing(serial, [&](std::uint32_t offset, std::uint32_t piece, std::uint8_t* buffer) {
        // A busy camera's retries end early for an abort: that is no failure of the read-ahead.
        return ReadDataWhileBusy(
            source_, ObjectDataRecord{sessionHandle_, handle, kObjectData_Part, 0, offset, piece, buffer}, gone);
    });
}

// None when the camera has none or memory is short: the host's own read then answers as before.
std::unique_ptr<std::uint8_t[]> TransferQueue::ReadThumbnail(std::uint32_t handle, std::uint64_t serial) {
    std::unique_ptr<std::uint8_t[]> buffer(new (std::nothrow) std::uint8_t[kOvThumbnailSize]);
    if (!buffer) return nullptr;
    const ObjectDataRecord request{sessionHandle_, handle, kObjectData_Thumbnail, 0, 0, kOvThumbnailSize, buffer.get()};
    const DeviceControlResult r = ReadDataWhileBusy(source_, request, [&] { return HeadGone(serial); });
    if (!Succeeded(r)) return nullptr;
    return buffer;
}

// ---- the event poll and the deletion -----------------------------------------------------------------

void TransferQueue::EnqueueAndSchedule(std::uint32_t handle) {
    Enqueue(handle);
    Schedule(handle);
}

ObjectTransferHooks::CancelledTransfer TransferQueue::CancelTransfer(std::uint32_t handle) {
    TransferRequest r = InitTransferRequest(handle);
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
    return source_.ReadInfo(record);
}

DeviceControlResult TransferQueue::ReadObjectThrough(std::uint32_t handle, std::uint32_t from, std::uint32_t size) {
    TransferRequest r = InitTransferRequest(handle);
    r.bytesRead = from;
    r.objectSize = size;
    return source_.ReadThrough(r);
}

std::optional<TransferQueuePort::Head> TransferQueue::PeekHead() {
    os::LockGuard guard(lock_);
    if (requests_.empty()) return std::nullopt;
    const auto& head = requests_.front();
    return Head{head.request.handle, head.request.done, head.extra.thumbnail != nullptr};
}

// ---- host commands ----------------------------------------------------------------------------------------

DeviceControlResult TransferQueue::GetQueuedObjectInfo(ObjectInfoRecord& record) {
    for (;;) {
        {
            os::LockGuard guard(lock_);
            TransferRequest* head = HeadLocked(record.handle);
            if (!head) return kInfoNotHead;
            if (head->state == kTransferAborted) return kInfoTransferAborted;
            // A failed read-ahead still announces its object: the host's acquire is what fails, if anything.
            if (requests_.front().extra.described) {
                record = info_;
                return 0;
            }
            if (head->state == kTransferFailed) break;
            // A request never scheduled is read by nobody, and a queue without its thread reads nothing.
            if (head->state == kTransferCreated || !running_) return kInfoTransferFailed;
        }
        if (!awake_) Wake();
        pause_(kPollMs);
    }
    return DescribeFailedHead(record);
}

DeviceControlResult TransferQueue::DescribeFailedHead(ObjectInfoRecord& record) {
    ObjectInfoRecord info{};
    const DeviceControlResult r = Describe(record.handle, info, [this] { return stop_.load(); });
    return SettleFailedHead(record.handle, r, kInfoNotHead, [&](TransferRequest& head) {
        head.objectSize = info.compressedSize;
        std::memcpy(head.fileName, info.fileName, sizeof head.fileName);
        info_ = info;
        record = info_;
    });
}

DeviceControlResult TransferQueue::ReadQueuedChunk(ObjectDataRecord& record) {
    HostOpened(record.handle);  // a host that reads the data has the object open
    std::uint32_t offset = 0, piece = 0;
    for (;;) {
        {
            os::LockGuard guard(lock_);
            TransferRequest* head = HeadLocked(record.handle);
            if (!head) return kHeadNotThisObject;
            if (head->state == kTransferAborted) return kChunkTransferAborted;
            const std::uint32_t index = head->ringIndex;
            const std::uint32_t bytes = ringBytes_[index];
            if (bytes != 0) {
                if (!record.data || record.length < bytes) return kChunkNoRoom;
                std::memcpy(record.data, ring_[index].get(), bytes);
                head->bytesHandedOut += bytes;
                ringBytes_[index] = 0;
                head->ringIndex = NextRing(index);
                return 0;
            }
            // Every buffer of a complete object is out: nothing more comes.
            if (head->done) return kChunkAllHandedOut;
            if (head->state == kTransferFailed && requests_.front().extra.described) {
                if (head->abort) return kChunkTransferAborted;  // the host gave the object up
                if (head->bytesHandedOut >= head->objectSize) return kChunkAllHandedOut;
                // The buffers the thread filled are out; the rest comes from the camera now, in the same order.
                offset = head->bytesHandedOut;
                piece = std::min(kRingBufferSize, head->objectSize - offset);
                break;
            }
            // A request never scheduled is read by nobody, and a queue without its thread reads nothing.
            if (head->state == kTransferFailed || head->state == kTransferCreated || !running_)
                return kChunkTransferFailed;
        }
        pause_(kPollMs);
    }
    return ReadFailedHeadChunk(record, offset, piece);
}

DeviceControlResult TransferQueue::ReadFailedHeadChunk(ObjectDataRecord& record, std::uint32_t offset,
                                                       std::uint32_t piece) {
    if (!record.data || record.length < piece) return kChunkNoRoom;
    const ObjectDataRecord request{sessionHandle_, record.handle, kObjectData_Part, 0, offset, piece, record.data};
    const DeviceControlResult r = ReadDataWhileBusy(source_, request, [this] { return stop_.load(); });
    if (!Succeeded(r)) return r;
    os::LockGuard guard(lock_);
    TransferRequest* head = HeadLocked(record.handle);
    if (!head) return kHeadNotThisObject;
    head->bytesHandedOut += piece;
    // Read from the camera all the same: an object held in its memory is freed once read through.
    head->bytesRead = std::max(head->bytesRead, head->bytesHandedOut);
    if (head->bytesRead >= head->objectSize) {
        head->done = true;
        head->state = kTransferComplete;
    }
    return 0;
}

bool TransferQueue::CopyHeadThumbnail(std::uint32_t handle, void* buffer, std::uint32_t length) {
    if (!buffer || length < static_cast<std::uint32_t>(kOvThumbnailSize)) return false;
    os::LockGuard guard(lock_);
    if (!HeadLocked(handle) || !requests_.front().extra.thumbnail) return false;
    std::memcpy(buffer, requests_.front().extra.thumbnail.get(), kOvThumbnailSize);
    return true;
}

}  // namespace ov::curlew
