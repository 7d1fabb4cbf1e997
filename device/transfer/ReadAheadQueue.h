#pragma once
// The read-ahead both modules' transfer queues do on the queue core: the thread reads the head's
// description, its thumbnail and then its data piece by piece into the ring; the host takes the head's
// description, its pieces and its thumbnail. A head whose read-ahead failed is still described (read
// from the camera now when the thread could not) and its pieces still handed out (those in the ring,
// then the rest read from the camera now, which counts as read: read through, the head is complete as if
// the thread had read it), so the picture reaches the host and the queue goes on; a head that cannot be
// described at all is dropped with the camera's answer, one the camera answers busy stays first in line
// for the host to describe later, and one the host aborted hands out nothing more.
// A head never scheduled is read by nobody: the host's reads of it fail at once instead of waiting for
// ever; so do the reads of a queue whose thread could not start, with the start's own word (memory or a
// thread short, not a lost camera). A record without a buffer, or without room for the next buffer, gets
// nothing (the buffer stays). Reads the camera answers busy are tried again (TransferQueueCore::ReadWhileBusy).
// A picture the camera frees once read through (one in its memory) is copied as it is read; let go of
// untaken after the camera freed it, it is kept: its description, thumbnail and data are read from the
// module's copy (the Kept reads) until the host has taken it whole, deletes it, the camera gives its handle
// to a new picture or the queue stops (the source closes).
//
// What sets a module's queue apart comes in Policy:
//   InfoRecord, DataRecord          the module's records of commands 7 and 8
//   Source                          its object source (ObjectSource on those records, or derived)
//   kPieceSize                      the ring buffers' size and the longest piece
//   kQueueWords, kHostWords         its words
//   kThumbnailType, kPartType       its data types of a thumbnail and of a part
//   ObjectSize(info)                the object's size in its description
//   HandOutInfo(head, record)       the head's description into the host's record
//   DataRequest(session, handle, type, offset, length, buffer)   a data record
//   Buffer(record)                  the data record's buffer
#include "contracts/DeviceRequestRecords.h"
#include "device/session/ObjectCommands.h"
#include "device/transfer/ObjectSource.h"
#include "device/transfer/PictureCopy.h"
#include "device/transfer/TransferQueueCore.h"
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <new>

namespace ov::device {

// A module's words for the host's reads of its queue.
struct HostReadWords {
    DeviceControlResult infoNotHead = 0;
    DeviceControlResult infoAborted = 0;
    DeviceControlResult infoFailed = 0;
    DeviceControlResult chunkNotHead = 0;
    DeviceControlResult chunkAborted = 0;
    DeviceControlResult chunkFailed = 0;
    DeviceControlResult chunkAllHandedOut = 0;
    DeviceControlResult chunkNoRoom = 0;
};

template <class Policy>
class ReadAheadQueue : public TransferQueueCore<ReadAheadExtra> {
public:
    using Core = TransferQueueCore<ReadAheadExtra>;
    using InfoRecord = typename Policy::InfoRecord;
    using DataRecord = typename Policy::DataRecord;
    using Source = typename Policy::Source;
    static constexpr std::uint32_t kPieceSize = Policy::kPieceSize;

    // Command 7 for the queued head: its description once the thread (or the host's own read of a failed
    // head) has it. The host waits out the thread's retries of a busy camera, never a second round of
    // them: a head the thread could not describe while this call waited answers the camera's busy word at
    // once; the host asks again later, and each later request reads once.
    DeviceControlResult GetQueuedObjectInfo(InfoRecord& record) {
        const HostReadWords& w = Policy::kHostWords;
        bool waited = false;
        for (;;) {
            {
                os::LockGuard guard(lock_);
                TransferRequest* head = HeadLocked(record.handle);
                if (!head) return w.infoNotHead;
                if (head->state == kTransferAborted) return w.infoAborted;
                // A failed read-ahead still announces its picture: the host's acquire is what fails, if anything.
                if (requests_.front().extra.described) {
                    Policy::HandOutInfo(info_, record);
                    return 0;
                }
                if (head->state == kTransferFailed) {
                    const DeviceControlResult failure = requests_.front().extra.describeFailure;
                    if (waited && IsBusy(failure)) return failure;
                    break;
                }
                // A queue without its thread, or a head never scheduled, never gets further.
                if (!running_) return NotRunningWord();
                if (head->state == kTransferCreated) return w.infoFailed;
            }
            waited = true;
            if (!awake_) Wake();
            pause_(kPollMs);
        }
        return DescribeFailedHead(record);
    }

    // Command 8 for the queued head: its next buffer. The record's length is not changed. As for its
    // description, the host waits out the thread's retries of a busy camera, never a second round of them:
    // a piece the thread could not read while this call waited answers the camera's busy word at once; the
    // host asks again later, and each later request reads the piece itself, with one round of retries.
    DeviceControlResult ReadQueuedChunk(DataRecord& record) {
        const HostReadWords& w = Policy::kHostWords;
        void* const out = Policy::Buffer(record);
        if (!out) return w.chunkNoRoom;
        std::uint32_t offset = 0, piece = 0;
        bool waited = false;
        for (;;) {
            {
                os::LockGuard guard(lock_);
                TransferRequest* head = HeadLocked(record.handle);
                if (!head) return w.chunkNotHead;
                if (head->state == kTransferAborted) return w.chunkAborted;
                // The host reads the head's data: a picture that waited for that may now be read through.
                std::erase(unopened_, record.handle);
                const std::uint32_t index = head->ringIndex;
                const std::uint32_t bytes = ringBytes_[index];
                if (bytes != 0) {
                    // A record too short for the buffer gets nothing; the buffer stays for the next call.
                    if (record.length < bytes) return w.chunkNoRoom;
                    std::memcpy(out, ring_[index].get(), bytes);
                    head->bytesHandedOut += bytes;
                    ringBytes_[index] = 0;
                    head->ringIndex = NextRing(index);
                    return 0;
                }
                // Every buffer of a complete object is out: nothing more comes.
                if (head->done) return w.chunkAllHandedOut;
                if (head->state == kTransferFailed && requests_.front().extra.described) {
                    if (head->abort) return w.chunkAborted;  // the host gave the object up
                    if (head->bytesHandedOut >= head->objectSize) return w.chunkAllHandedOut;
                    const DeviceControlResult failure = requests_.front().extra.readFailure;
                    if (waited && IsBusy(failure)) return failure;
                    // The pieces the thread read are out; the rest comes from the camera now, in the same order.
                    offset = head->bytesHandedOut;
                    piece = std::min(kPieceSize, head->objectSize - offset);
                    break;
                }
                if (!running_) return NotRunningWord();
                if (head->state == kTransferFailed || head->state == kTransferCreated) return w.chunkFailed;
            }
            waited = true;
            pause_(kPollMs);
        }
        return ReadFailedHeadPiece(record, offset, piece);
    }

    // The head request as command 8's thumbnail request sees it, if any.
    std::optional<QueueHead> PeekHead() {
        os::LockGuard guard(lock_);
        if (requests_.empty()) return std::nullopt;
        const auto& head = requests_.front();
        return QueueHead{head.request.handle, head.request.done, head.extra.thumbnail != nullptr};
    }

    // The thumbnail the thread read before the head's data, when the head has the handle: copied into the
    // buffer (at least 57,600 bytes). False when there is none to give.
    bool CopyHeadThumbnail(std::uint32_t handle, void* buffer, std::uint32_t length) {
        if (!buffer || length < static_cast<std::uint32_t>(kOvThumbnailSize)) return false;
        os::LockGuard guard(lock_);
        if (!HeadLocked(handle) || !requests_.front().extra.thumbnail) return false;
        std::memcpy(buffer, requests_.front().extra.thumbnail.get(), kOvThumbnailSize);
        return true;
    }

    // ---- a picture the module keeps (the camera freed it before the host took it) ----
    bool Keeps(std::uint32_t handle) {
        os::LockGuard guard(lock_);
        return kept_.count(handle) != 0;
    }
    // Command 7: its description.
    DeviceControlResult GetKeptObjectInfo(InfoRecord& record) {
        os::LockGuard guard(lock_);
        auto it = kept_.find(record.handle);
        if (it == kept_.end()) return Policy::kHostWords.infoNotHead;
        Policy::HandOutInfo(it->second.info, record);
        return 0;
    }
    // Command 8: its thumbnail (as the read-ahead read it), a part of its data, an abort (the host's read
    // starts again) or a drop (once the host has read every byte: taken, the copy goes).
    DeviceControlResult ReadKept(DataRecord& record, KeptRead what) {
        const HostReadWords& w = Policy::kHostWords;
        std::shared_ptr<PictureCopy> copy;
        {
            os::LockGuard guard(lock_);
            auto it = kept_.find(record.handle);
            if (it == kept_.end()) return w.chunkNotHead;
            Kept& kept = it->second;
            switch (what) {
            case KeptRead::Thumbnail:
                if (!kept.thumbnail) return w.chunkFailed;
                if (!Policy::Buffer(record) || record.length < static_cast<std::uint32_t>(kOvThumbnailSize))
                    return w.chunkNoRoom;
                std::memcpy(Policy::Buffer(record), kept.thumbnail.get(), kOvThumbnailSize);
                return 0;
            case KeptRead::Abort:
                kept.handedOut = 0;
                return 0;
            case KeptRead::Drop:
                if (kept.handedOut >= kept.size) kept_.erase(it);
                return 0;
            case KeptRead::Part:
                if (!Policy::Buffer(record) || record.length == 0) return w.chunkNoRoom;
                if (record.offset > kept.size || kept.size - record.offset < record.length) return w.chunkFailed;
                copy = kept.copy;
                break;
            }
        }
        // Read outside the lock: the copy lives on with this reference if the picture goes meanwhile.
        if (!copy->Read(record.offset, Policy::Buffer(record), record.length)) return w.chunkFailed;
        os::LockGuard guard(lock_);
        auto it = kept_.find(record.handle);
        if (it != kept_.end() && it->second.copy == copy && record.offset <= it->second.handedOut)
            it->second.handedOut = std::max(it->second.handedOut, record.offset + record.length);
        return 0;
    }

protected:
    ReadAheadQueue(Source* source, Pause pause) : Core(kPieceSize, Policy::kQueueWords, pause), source_(source) {}
    ~ReadAheadQueue() = default;

    // Allocates the ring and starts the thread for the session handle.
    DeviceControlResult StartReading(std::int32_t sessionHandle) {
        return StartThread(sessionHandle, [this] { ServeHeads([this](std::uint64_t serial) { ReadHead(serial); }); });
    }
    void ClearHeadLocked() override { info_ = {}; }
    void KeepLocked(Entry& head) override {
        if (!head.extra.described) return;
        kept_[head.request.handle] =
            Kept{info_, std::move(head.extra.thumbnail), head.copy, head.request.objectSize, 0};
    }
    void ForgetKeptLocked(std::uint32_t handle) override { kept_.erase(handle); }
    void ForgetAllKeptLocked() override { kept_.clear(); }

    Source* source_;    // where the thread and the host's reads of a failed head read from
    InfoRecord info_{};  // guarded by lock_: the head's description

private:
    static_assert(sizeof(InfoRecord::fileName) == kTransferFileNameSize);

    // A picture kept for the host: its description and thumbnail as read ahead, the module's copy of its
    // data, and how far the host's reads of it have come without a gap.
    struct Kept {
        InfoRecord info;
        std::unique_ptr<std::uint8_t[]> thumbnail;
        std::shared_ptr<PictureCopy> copy;
        std::uint32_t size = 0;
        std::uint32_t handedOut = 0;
    };
    std::map<std::uint32_t, Kept> kept_;  // guarded by lock_

    // The source's description of the handle, tried again while the camera answers busy, until giveUp().
    template <class GiveUp>
    DeviceControlResult Describe(Source& source, std::uint32_t handle, InfoRecord& info, GiveUp giveUp) {
        return ReadWhileBusy(
            [&] {
                info = {};
                info.session = sessionHandle_;
                info.handle = handle;
                return source.ReadInfo(info);
            },
            giveUp);
    }
    // The head (the lock held) takes the description's size and file name; the queue keeps the description.
    void KeepDescriptionLocked(TransferRequest& head, const InfoRecord& info) {
        head.objectSize = Policy::ObjectSize(info);
        std::memcpy(head.fileName, info.fileName, sizeof head.fileName);
        info_ = info;
        requests_.front().extra.described = true;
    }

    // The head's description, its thumbnail, then its data buffer by buffer. The host may drop or cancel
    // the head at any unlocked moment: the thread then leaves it.
    void ReadHead(std::uint64_t serial) {
        std::uint32_t handle = 0;
        {
            os::LockGuard guard(lock_);
            TransferRequest* head = HeadIfSerial(serial);
            if (!head) return;
            handle = head->handle;
        }
        auto gone = [&] { return HeadGone(serial); };
        InfoRecord info{};
        const DeviceControlResult described = Describe(*source_, handle, info, gone);
        // A camera frees a picture held in its memory once it has been read through, and the read below
        // can finish before the host asks: the thumbnail is taken first and kept with the request.
        std::unique_ptr<std::uint8_t[]> thumbnail = Succeeded(described) && !gone() ? ReadThumbnail(handle, gone) : nullptr;
        std::shared_ptr<PictureCopy> copy;
        {
            os::LockGuard guard(lock_);
            TransferRequest* head = HeadIfSerial(serial);
            if (!head) return;
            if (!Succeeded(described)) {
                head->state = kTransferFailed;
                requests_.front().extra.describeFailure = described;
                return;
            }
            KeepDescriptionLocked(*head, info);
            requests_.front().extra.thumbnail = std::move(thumbnail);
            head->state = kTransferTransferring;
            copy = CopyOfHeadLocked();
        }
        FillRing(serial, [&](std::uint32_t offset, std::uint32_t piece, std::uint8_t* buffer) {
            // A busy camera's retries end early for an abort: that is no failure of the read-ahead.
            const DeviceControlResult r = ReadDataWhileBusy(
                *source_, Policy::DataRequest(sessionHandle_, handle, Policy::kPartType, offset, piece, buffer), gone);
            // Copied before the piece counts as read: a copy of a picture read through is whole by then.
            if (Succeeded(r) && copy) copy->Write(offset, buffer, piece);
            if (!Succeeded(r)) {
                os::LockGuard guard(lock_);
                if (HeadIfSerial(serial)) requests_.front().extra.readFailure = r;
            }
            return r;
        });
    }
    // The object's thumbnail as the host's thumbnail read gets it (decoded); none when the camera has none
    // or memory is short: the host's own read then answers as before.
    template <class GiveUp>
    std::unique_ptr<std::uint8_t[]> ReadThumbnail(std::uint32_t handle, GiveUp giveUp) {
        std::unique_ptr<std::uint8_t[]> buffer(new (std::nothrow) std::uint8_t[kOvThumbnailSize]);
        if (!buffer) return nullptr;
        const DeviceControlResult r = ReadDataWhileBusy(
            *source_,
            Policy::DataRequest(sessionHandle_, handle, Policy::kThumbnailType, 0, kOvThumbnailSize, buffer.get()),
            giveUp);
        if (!Succeeded(r)) return nullptr;
        return buffer;
    }

    // A picture the camera frees with the piece at offset keeps a thumbnail for a retry from the module's
    // copy, as the read-ahead's own reading gives it: read now, once (a busy camera leaves it without one),
    // when the read-ahead never did.
    void KeepThumbnailBeforeTheLastPiece(std::uint32_t handle, std::uint32_t offset, std::uint32_t piece) {
        {
            os::LockGuard guard(lock_);
            const TransferRequest* head = HeadLocked(handle);
            if (!head || head->objectSize - offset > piece || !InCameraMemoryLocked(handle) ||
                requests_.front().extra.thumbnail)
                return;
        }
        std::unique_ptr<std::uint8_t[]> thumbnail = ReadThumbnail(handle, [] { return true; });
        os::LockGuard guard(lock_);
        if (thumbnail && HeadLocked(handle) && !requests_.front().extra.thumbnail)
            requests_.front().extra.thumbnail = std::move(thumbnail);
    }

    // ---- the host's reads of a head whose read-ahead failed, straight from the camera ----
    // One read, without waiting for a busy camera: a busy answer keeps the head, first in line, and the
    // host asks again at a later call, so no call waits on a busy camera longer than the thread's retries.
    DeviceControlResult DescribeFailedHead(InfoRecord& record) {
        Source* source = running_ ? source_ : nullptr;
        if (!source) return NotRunningWord();
        InfoRecord info{};
        const DeviceControlResult r = Describe(*source, record.handle, info, [] { return true; });
        return SettleFailedHead(record.handle, r, Policy::kHostWords.infoNotHead, [&](TransferRequest& head) {
            KeepDescriptionLocked(head, info);
            Policy::HandOutInfo(info_, record);
        });
    }
    DeviceControlResult ReadFailedHeadPiece(DataRecord& record, std::uint32_t offset, std::uint32_t piece) {
        const HostReadWords& w = Policy::kHostWords;
        Source* source = running_ ? source_ : nullptr;
        if (!source) return NotRunningWord();
        void* const out = Policy::Buffer(record);
        if (record.length < piece) return w.chunkNoRoom;  // the buffer was checked on entry
        KeepThumbnailBeforeTheLastPiece(record.handle, offset, piece);
        const DeviceControlResult r = ReadDataWhileBusy(
            *source, Policy::DataRequest(sessionHandle_, record.handle, Policy::kPartType, offset, piece, out),
            [this] { return stop_.load(); });
        if (!Succeeded(r)) return r;
        // The host reads the picture to its end in place of the read-ahead: the camera may free it all the
        // same, so the copy goes on (or starts, for a head the read-ahead never read) with the host's pieces.
        std::shared_ptr<PictureCopy> copy;
        {
            os::LockGuard guard(lock_);
            if (HeadLocked(record.handle)) copy = CopyOfHeadLocked();
        }
        if (copy) copy->Write(offset, out, piece);
        os::LockGuard guard(lock_);
        TransferRequest* head = HeadLocked(record.handle);
        if (!head) return w.chunkNotHead;
        head->bytesHandedOut += piece;
        // Read from the camera all the same: an object held in its memory is freed once read through, so
        // a deletion or a thumbnail request must find it read through.
        head->bytesRead = std::max(head->bytesRead, head->bytesHandedOut);
        if (head->bytesRead >= head->objectSize) {
            head->done = true;
            head->state = kTransferComplete;
        }
        return 0;
    }
};

}  // namespace ov::device
