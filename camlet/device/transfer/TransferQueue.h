#pragma once
// Camlet's read-ahead of objects the camera holds in its memory: the event poll queues a request per
// object, a thread reads the head request's description, its thumbnail and then its data, 2 MB at a
// time, into a ring of four buffers, and the host takes the buffers out one by one (command 8, type 1). One queue per
// module; it runs from the open of a session to its close. Every operation takes the queue lock itself
// and never holds it across a transaction; the host's waits poll every 10 ms.
#include "camlet/device/ResultWords.h"
#include "camlet/device/TransferQueuePort.h"
#include "device/transfer/TransferQueueCore.h"
#include "device/transfer/TransferRequest.h"
#include <cstdint>
#include <memory>
#include <optional>

namespace ov::camlet {

// Where the transfer thread reads objects from (the module's session; a fake in tests).
class ObjectSource {
public:
    virtual ~ObjectSource() = default;
    virtual DeviceControlResult ReadInfo(ObjectInfoRecord& record) = 0;
    virtual DeviceControlResult ReadData(ObjectDataRecord& record) = 0;
    // Reads the request's object from its bytes read to its size and drops the data.
    virtual DeviceControlResult ReadThrough(const device::TransferRequest& request) = 0;
};

// What a request carries besides: the object's thumbnail (decoded, 57,600 bytes), read before its data
// because the camera frees an object held in its memory once it has been read through. Null before it
// is read or when the camera has none.
struct ReadAheadThumbnail {
    std::unique_ptr<std::uint8_t[]> thumbnail;
};

class TransferQueue final : public TransferQueuePort, private device::TransferQueueCore<ReadAheadThumbnail> {
public:
    static constexpr std::uint32_t kRingBufferSize = 2097152;
    using Core = device::TransferQueueCore<ReadAheadThumbnail>;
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
    std::optional<Head> PeekHead() override;
    std::optional<device::TransferRequest> PeekTransfer() { return Peek(); }
    std::optional<device::TransferRequest> FindHeadTransfer(std::uint32_t handle) { return FindHead(handle); }
    std::optional<std::uint32_t> HeadAwaitingHandOut() override { return Core::HeadAwaitingHandOut(); }
    DeviceControlResult AbortTransfer(std::uint32_t handle) override { return Core::AbortTransfer(handle); }
    DeviceControlResult DropHeadTransfer(std::uint32_t handle) override { return Core::DropHeadTransfer(handle); }

    DeviceControlResult GetQueuedObjectInfo(ObjectInfoRecord& record) override;
    // Copies the next buffer of the head's object, at most the record's length: a record too short for
    // the buffer gets nothing and the buffer stays for the next call. The length is not changed.
    DeviceControlResult ReadQueuedChunk(ObjectDataRecord& record) override;
    bool CopyHeadThumbnail(std::uint32_t handle, void* buffer, std::uint32_t length) override;

private:
    void ClearHeadLocked() override { info_ = {}; }
    void ThreadProc();
    void ReadHead(std::uint64_t serial);
    std::unique_ptr<std::uint8_t[]> ReadThumbnail(std::uint32_t handle);

    ObjectSource& source_;
    ObjectInfoRecord info_{};  // guarded by lock_: the head's description
};

}  // namespace ov::camlet
