#include "camlet/device/transfer/TransferQueue.h"
#include "contracts/DeviceRequestRecords.h"
#include <algorithm>
#include <cstring>
#include <new>
#include <windows.h>

namespace ov::camlet {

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

void TransferQueue::ThreadProc() {
    ServeHeads([this](std::uint64_t serial) { ReadHead(serial); });
}

// The head's description, its thumbnail, then its data buffer by buffer. The host may drop or cancel the
// head at any unlocked moment: the thread then leaves it.
void TransferQueue::ReadHead(std::uint64_t serial) {
    ObjectInfoRecord info{};
    {
        os::LockGuard guard(lock_);
        TransferRequest* head = HeadIfSerial(serial);
        if (!head) return;
        info.session = sessionHandle_;
        info.handle = head->handle;
    }
    const DeviceControlResult described = source_.ReadInfo(info);
    // Taken before the data: once the data are read through, the camera has freed the object.
    std::unique_ptr<std::uint8_t[]> thumbnail = Succeeded(described) ? ReadThumbnail(info.handle) : nullptr;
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
        head->state = kTransferTransferring;
    }

    FillRing(serial, [&](std::uint32_t offset, std::uint32_t piece, std::uint8_t* buffer) {
        ObjectDataRecord read{};
        read.session = sessionHandle_;
        read.handle = info.handle;
        read.dataType = kObjectData_Part;
        read.offset = offset;
        read.length = piece;
        read.data = buffer;
        return source_.ReadData(read);
    });
}

// None when the camera has none or memory is short: the host's own read then answers as before.
std::unique_ptr<std::uint8_t[]> TransferQueue::ReadThumbnail(std::uint32_t handle) {
    std::unique_ptr<std::uint8_t[]> buffer(new (std::nothrow) std::uint8_t[kOvThumbnailSize]);
    if (!buffer) return nullptr;
    ObjectDataRecord read{};
    read.session = sessionHandle_;
    read.handle = handle;
    read.dataType = kObjectData_Thumbnail;
    read.length = kOvThumbnailSize;
    read.data = buffer.get();
    if (!Succeeded(source_.ReadData(read))) return nullptr;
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
            const std::int32_t state = head->state;
            if (state == kTransferAborted) return kInfoTransferAborted;
            if (state >= kTransferTransferring) {
                record = info_;
                return 0;
            }
            // A request never scheduled is read by nobody, and a queue without its thread reads nothing.
            if (state == kTransferFailed || state == kTransferCreated || !running_) return kInfoTransferFailed;
        }
        if (!awake_) Wake();
        pause_(kPollMs);
    }
}

DeviceControlResult TransferQueue::ReadQueuedChunk(ObjectDataRecord& record) {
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
            // Every buffer of a complete object is out: nothing more comes. A request never scheduled is
            // read by nobody, and a queue without its thread reads nothing.
            if (head->done) return kChunkAllHandedOut;
            if (head->state == kTransferFailed || head->state == kTransferCreated || !running_)
                return kChunkTransferFailed;
        }
        pause_(kPollMs);
    }
}

bool TransferQueue::CopyHeadThumbnail(std::uint32_t handle, void* buffer, std::uint32_t length) {
    if (!buffer || length < static_cast<std::uint32_t>(kOvThumbnailSize)) return false;
    os::LockGuard guard(lock_);
    if (!HeadLocked(handle) || !requests_.front().extra.thumbnail) return false;
    std::memcpy(buffer, requests_.front().extra.thumbnail.get(), kOvThumbnailSize);
    return true;
}

}  // namespace ov::camlet
