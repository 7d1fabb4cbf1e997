#include "device/plover/transfer/TransferQueue.h"
#include "contracts/PtpCodes.h"
#include "device/plover/session/CameraSession.h"
#include "device/plover/transfer/ObjectWords.h"
#include "device/transfer/PartialReads.h"
#include <algorithm>
#include <cstring>
#include <new>
#include <windows.h>

namespace ov::device {

static_assert(kTransferFileNameSize == kOvObjectFileNameSize);

namespace {

ObjectDataRecord DataRequest(std::int32_t session, std::uint32_t handle, std::int32_t type, std::uint32_t offset,
                             std::uint32_t length, void* buffer) {
    ObjectDataRecord record{};
    record.session = session;
    record.handle = handle;
    record.dataType = type;
    record.offset = offset;
    record.length = length;
    record.buffer = buffer;
    return record;
}

// The fields of the object information the thread read; the caller's own bytes of the record stay.
void CopyObjectInfo(const ObjectInfoRecord& from, ObjectInfoRecord& to) {
    to.kind = from.kind;
    to.sizeIndex = from.sizeIndex;
    to.objectSize = from.objectSize;
    to.thumbnailSize = from.thumbnailSize;
    to.flag = from.flag;
    to.year = from.year;
    to.month = from.month;
    to.day = from.day;
    to.hour = from.hour;
    to.minute = from.minute;
    to.second = from.second;
    std::memcpy(to.fileName, from.fileName, sizeof to.fileName);
}

}  // namespace

TransferQueue::TransferQueue(Pause pause)
    : TransferQueueCore(kPieceSize, {kQueueNoRing, kQueueNoThread, kScheduleNoRequest, kAbortNoRequest, kDropNotHead},
                        pause) {}

TransferQueue::~TransferQueue() { Stop(); }

// ---- start and stop ---------------------------------------------------------------------------------------

DeviceControlResult TransferQueue::Start(ObjectSource& source, std::int32_t sessionHandle) {
    Stop();
    source_ = &source;
    return StartThread(sessionHandle, [this] { ThreadProc(); });
}

void TransferQueue::Stop() {
    StopThread();
    os::LockGuard guard(lock_);
    source_ = nullptr;
}

// ---- the thread ---------------------------------------------------------------------------------------------

void TransferQueue::ThreadProc() {
    ServeHeads([this](std::uint64_t serial) { ReadHead(serial); });
}

// Reads the head's information and then its object piece by piece. The head may be dropped or
// cancelled by the host at any unlocked moment; the thread then leaves it.
void TransferQueue::ReadHead(std::uint64_t serial) {
    std::uint32_t handle = 0;
    {
        os::LockGuard guard(lock_);
        TransferRequest* head = HeadIfSerial(serial);
        if (!head) return;
        handle = head->handle;
    }
    ObjectInfoRecord info{};
    const DeviceControlResult r = ReadWhileBusy(
        [&] {
            info = {};
            info.session = sessionHandle_;
            info.handle = handle;
            return source_->ReadInfo(info);
        },
        [&] { return HeadGone(serial); });
    // A camera frees a picture held in its memory once it has been read through, and the read below
    // can finish before the host asks: the thumbnail is taken first and kept with the request.
    bool aborted = false;
    {
        os::LockGuard guard(lock_);
        TransferRequest* head = HeadIfSerial(serial);
        if (!head) return;
        aborted = head->abort || stop_;
    }
    std::unique_ptr<std::uint8_t[]> thumbnail = Succeeded(r) && !aborted ? ReadThumbnail(handle, serial) : nullptr;
    {
        os::LockGuard guard(lock_);
        TransferRequest* head = HeadIfSerial(serial);
        if (!head) return;
        if (!Succeeded(r)) {
            head->state = kTransferFailed;
            return;
        }
        head->objectSize = info.objectSize;
        std::memcpy(head->fileName, info.fileName, sizeof head->fileName);
        info_ = info;
        requests_.front().extra.thumbnail = std::move(thumbnail);
        requests_.front().extra.described = true;
        head->state = kTransferTransferring;
    }

    FillRing(serial, [&](std::uint32_t offset, std::uint32_t piece, std::uint8_t* buffer) {
        // A busy camera's retries end early for an abort: that is no failure of the read-ahead.
        return ReadDataWhileBusy(*source_, DataRequest(sessionHandle_, handle, kOvObjectData_Part, offset, piece, buffer),
                                 [&] { return HeadGone(serial); });
    });
}

// The object's thumbnail as the host's thumbnail read gets it (decoded); none when the camera has none.
std::unique_ptr<std::uint8_t[]> TransferQueue::ReadThumbnail(std::uint32_t handle, std::uint64_t serial) {
    std::unique_ptr<std::uint8_t[]> buffer(new (std::nothrow) std::uint8_t[kOvThumbnailSize]);
    if (!buffer) return nullptr;
    const DeviceControlResult r = ReadDataWhileBusy(
        *source_, DataRequest(sessionHandle_, handle, kOvObjectData_Thumbnail, 0, kOvThumbnailSize, buffer.get()),
        [&] { return HeadGone(serial); });
    if (!Succeeded(r)) return nullptr;
    return buffer;
}

// ---- host commands ----------------------------------------------------------------------------------------

DeviceControlResult TransferQueue::GetQueuedObjectInfo(ObjectInfoRecord& record) {
    for (;;) {
        {
            os::LockGuard guard(lock_);
            TransferRequest* head = HeadLocked(record.handle);
            if (!head) return kInfoNotHead;
            if (head->state == kTransferAborted) return kInfoReadAheadAborted;
            // A failed read-ahead still announces its picture: the host's acquire is what fails, if anything.
            if (requests_.front().extra.described) {
                CopyObjectInfo(info_, record);
                return 0;
            }
            if (head->state == kTransferFailed) break;
            // A queue without its thread never gets further.
            if (!running_) return kInfoReadAheadFailed;
        }
        if (wake_) wake_->Set();
        pause_(kPollMs);
    }
    return DescribeFailedHead(record);
}

DeviceControlResult TransferQueue::DescribeFailedHead(ObjectInfoRecord& record) {
    ObjectSource* source = running_ ? source_ : nullptr;
    if (!source) return kInfoReadAheadFailed;
    ObjectInfoRecord info{};
    const DeviceControlResult r = ReadWhileBusy(
        [&] {
            info = {};
            info.session = sessionHandle_;
            info.handle = record.handle;
            return source->ReadInfo(info);
        },
        [this] { return stop_.load(); });
    return SettleFailedHead(record.handle, r, kInfoNotHead, [&](TransferRequest& head) {
        head.objectSize = info.objectSize;
        std::memcpy(head.fileName, info.fileName, sizeof head.fileName);
        info_ = info;
        CopyObjectInfo(info_, record);
    });
}

DeviceControlResult TransferQueue::ReadQueuedChunk(ObjectDataRecord& record) {
    if (!record.buffer) return kChunkNoBuffer;
    HostOpened(record.handle);  // a host that reads the data has the object open
    std::uint32_t offset = 0, piece = 0;
    for (;;) {
        {
            os::LockGuard guard(lock_);
            TransferRequest* head = HeadLocked(record.handle);
            if (!head) return kChunkNotHead;
            if (head->state == kTransferAborted) return kChunkReadAheadAborted;
            const std::uint32_t index = head->ringIndex;
            const std::uint32_t bytes = ringBytes_[index];
            if (bytes != 0) {
                std::memcpy(record.buffer, ring_[index].get(), bytes);
                head->bytesHandedOut += bytes;
                ringBytes_[index] = 0;
                head->ringIndex = NextRing(index);
                return 0;
            }
            // Once every piece is out there is nothing more to wait for.
            if (head->done && head->bytesHandedOut >= head->objectSize) return kChunkAllHandedOut;
            if (head->state == kTransferFailed) {
                if (!requests_.front().extra.described) return kChunkReadAheadFailed;
                if (head->bytesHandedOut >= head->objectSize) return kChunkAllHandedOut;
                // The pieces the thread read are out; the rest comes from the camera now, in the same order.
                offset = head->bytesHandedOut;
                piece = std::min(kPieceSize, head->objectSize - offset);
                break;
            }
            if (!running_) return kChunkReadAheadFailed;
        }
        pause_(kPollMs);
    }
    return ReadFailedHeadPiece(record, offset, piece);
}

DeviceControlResult TransferQueue::ReadFailedHeadPiece(ObjectDataRecord& record, std::uint32_t offset,
                                                       std::uint32_t piece) {
    ObjectSource* source = running_ ? source_ : nullptr;
    if (!source) return kChunkReadAheadFailed;
    if (record.length < piece) return kChunkNoBuffer;
    const DeviceControlResult r = ReadDataWhileBusy(
        *source, DataRequest(sessionHandle_, record.handle, kOvObjectData_Part, offset, piece, record.buffer),
        [this] { return stop_.load(); });
    if (!Succeeded(r)) return r;
    os::LockGuard guard(lock_);
    TransferRequest* head = HeadLocked(record.handle);
    if (!head) return kChunkNotHead;
    head->bytesHandedOut += piece;
    return 0;
}

bool TransferQueue::CopyHeadThumbnail(std::uint32_t handle, void* buffer, std::uint32_t length) {
    if (!buffer || length < static_cast<std::uint32_t>(kOvThumbnailSize)) return false;
    os::LockGuard guard(lock_);
    if (!HeadLocked(handle) || !requests_.front().extra.thumbnail) return false;
    std::memcpy(buffer, requests_.front().extra.thumbnail.get(), kOvThumbnailSize);
    return true;
}

// ---- what the session needs -------------------------------------------------------------------------------

bool TransferQueue::EnqueueAndSchedule(std::uint32_t handle) {
    Enqueue(handle);
    return Succeeded(Schedule(handle));
}

// ---- drain ----------------------------------------------------------------------------------------------

DeviceControlResult ReadObjectInChunks(CameraSession& session, const TransferRequest& r) {
    // One scratch buffer for the process: drains run under the control lock, one at a time.
    static std::unique_ptr<std::uint8_t[]> scratch;
    if (r.bytesRead >= r.objectSize) return 0;
    if (!scratch) scratch.reset(new (std::nothrow) std::uint8_t[TransferQueue::kPieceSize]);
    if (!scratch) return kDrainNoMemory;
    return ReadThroughInPieces<PtpTransaction>(r, scratch.get(), TransferQueue::kPieceSize,
                                               [&](PtpTransaction& t) { return session.Transact(t); });
}

}  // namespace ov::device
