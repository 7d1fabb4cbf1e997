#pragma once
// Camlet's read-ahead of objects the camera holds in its memory: the event poll queues a request per
// object, a thread reads the head request's description, its thumbnail and then its data, 2 MB at a
// time, into a ring of four buffers, and the host takes the buffers out one by one (command 8, type 1). One queue per
// module, reading from the source given at its construction; it runs from the open of a session to its
// close. A read the camera answers busy is tried again (5 s in all). Every operation takes the queue lock
// itself and never holds it across a transaction; the host's waits poll every 10 ms.
#include "device/curlew/ResultWords.h"
#include "device/curlew/records/DevCtrlRecords.h"
#include "device/curlew/session/TransferQueuePort.h"
#include "device/transfer/ObjectSource.h"
#include "device/transfer/ReadAheadQueue.h"
#include "device/transfer/TransferRequest.h"
#include <cstdint>
#include <optional>

namespace ov::curlew {

// Where the transfer thread reads objects from (the module's session; a fake in tests), and the
// read-through of an object whose data are dropped.
class ObjectSource : public device::ObjectSource<ObjectInfoRecord, ObjectDataRecord> {
public:
    // Reads the request's object from its bytes read to its size and drops the data.
    virtual DeviceControlResult ReadThrough(const device::TransferRequest& request) = 0;
};

// What sets Camlet's read-ahead apart (device::ReadAheadQueue).
struct CurlewReadAhead {
    using InfoRecord = ObjectInfoRecord;
    using DataRecord = ObjectDataRecord;
    using Source = ObjectSource;
    static constexpr std::uint32_t kPieceSize = 2097152;
    static constexpr device::TransferQueueWords kQueueWords{kQueueNoRing,       kQueueNoThread,
                                                            kScheduleNoRequest, kNoTransferRequest,
                                                            kNoTransferRequest, ResultClass(kDescriptionGivenUp)};
    static constexpr device::HostReadWords kHostWords{kInfoNotHead,          kInfoTransferAborted, kInfoTransferFailed,
                                                      kHeadNotThisObject,    kChunkTransferAborted, kChunkTransferFailed,
                                                      kChunkAllHandedOut,    kChunkNoRoom};
    static constexpr std::int32_t kThumbnailType = kObjectData_Thumbnail;
    static constexpr std::int32_t kPartType = kObjectData_Part;

    static std::uint32_t ObjectSize(const ObjectInfoRecord& info) { return info.compressedSize; }
    static void HandOutInfo(const ObjectInfoRecord& head, ObjectInfoRecord& record) { record = head; }
    static ObjectDataRecord DataRequest(std::int32_t session, std::uint32_t handle, std::int32_t type,
                                        std::uint32_t offset, std::uint32_t length, void* buffer) {
        return {session, handle, type, 0, offset, length, buffer};
    }
    static void* Buffer(const ObjectDataRecord& record) { return record.data; }
};

class TransferQueue final : public TransferQueuePort, private device::ReadAheadQueue<CurlewReadAhead> {
public:
    using Reads = device::ReadAheadQueue<CurlewReadAhead>;
    static constexpr std::uint32_t kRingBufferSize = CurlewReadAhead::kPieceSize;
    using Core::kBusyRetries;
    using Core::kBusyRetryMs;
    using Core::Pause;

    // pause: each 10-ms step of a wait (Sleep unless given).
    explicit TransferQueue(ObjectSource& source, Pause pause = nullptr);
    ~TransferQueue() override;
    TransferQueue(const TransferQueue&) = delete;
    TransferQueue& operator=(const TransferQueue&) = delete;

    // Allocates the ring and starts the thread; a running queue is stopped first.
    DeviceControlResult Start(std::int32_t sessionHandle) override;
    // Stops and joins the thread, frees every request and the ring. Nothing when not running.
    void Stop() override { StopThread(); }
    using Core::Running;

    // What the event poll and the deletion ask: a request scheduled at once for each object the camera
    // announces; a deletion's cancel; the object's information and its read-through from the source.
    void EnqueueAndSchedule(std::uint32_t handle) override;
    CancelledTransfer CancelTransfer(std::uint32_t handle) override;
    DeviceControlResult ReadObjectInfo(std::uint32_t handle, ObjectInfoRecord& record) override;
    DeviceControlResult ReadObjectThrough(std::uint32_t handle, std::uint32_t from, std::uint32_t size) override;

    // The two halves of EnqueueAndSchedule: a request {handle, state 2}, then state 3 for the thread.
    using Core::Enqueue;
    using Core::Schedule;
    bool Holds(std::uint32_t handle) override { return Core::Holds(handle); }
    std::optional<Head> PeekHead() override { return Reads::PeekHead(); }
    std::optional<device::TransferRequest> PeekTransfer() { return Peek(); }
    std::optional<device::TransferRequest> FindTransfer(std::uint32_t handle) { return Find(handle); }
    std::optional<device::TransferRequest> FindHeadTransfer(std::uint32_t handle) { return FindHead(handle); }
    std::optional<std::uint32_t> HeadAwaitingHandOut() override { return Core::HeadAwaitingHandOut(); }
    DeviceControlResult AbortTransfer(std::uint32_t handle) override { return Core::AbortTransfer(handle); }
    DeviceControlResult DropHeadTransfer(std::uint32_t handle) override { return Core::DropHeadTransfer(handle); }
    void WaitForHost(std::uint32_t handle) override { Core::WaitForHost(handle); }

    // The host's reads are the shared ones: a head whose read-ahead failed is still described and its
    // chunks still handed out; a head that cannot be described at all is dropped, with the camera's answer
    // (or why the module cannot describe it). A record too short for the next buffer gets nothing and the
    // buffer stays for the next call; the length is not changed.
    DeviceControlResult GetQueuedObjectInfo(ObjectInfoRecord& record) override {
        return Reads::GetQueuedObjectInfo(record);
    }
    DeviceControlResult ReadQueuedChunk(ObjectDataRecord& record) override { return Reads::ReadQueuedChunk(record); }
    using Core::Size;
    bool CopyHeadThumbnail(std::uint32_t handle, void* buffer, std::uint32_t length) override {
        return Reads::CopyHeadThumbnail(handle, buffer, length);
    }
    bool Keeps(std::uint32_t handle) override { return Reads::Keeps(handle); }
    DeviceControlResult GetKeptObjectInfo(ObjectInfoRecord& record) override {
        return Reads::GetKeptObjectInfo(record);
    }
    DeviceControlResult ReadKept(ObjectDataRecord& record, device::KeptRead what) override {
        return Reads::ReadKept(record, what);
    }
};

}  // namespace ov::curlew
