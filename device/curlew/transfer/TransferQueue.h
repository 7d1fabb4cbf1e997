#pragma once
// Camlet's read-ahead of objects the camera holds in its memory: the event poll queues a request per
// object, a thread reads the head request's description, its thumbnail and then its data, 2 MB at a
// time, into a ring of four buffers, and the host takes the buffers out one by one (command 8, type 1). One queue per
// module; it runs from the open of a session to its close. A read the camera answers busy is tried again
// (5 s in all). Every operation takes the queue lock itself and never holds it across a transaction; the
// host's waits poll every 10 ms.
#include "device/curlew/ResultWords.h"
#include "device/curlew/session/TransferQueuePort.h"
#include "device/transfer/TransferQueueCore.h"
#include "device/transfer/TransferRequest.h"
#include <cstdint>
#include <memory>
#include <optional>

namespace ov::curlew {

// Where the transfer thread reads objects from (the module's session; a fake in tests).
class ObjectSource {
public:
    virtual ~ObjectSource() = default;
    virtual DeviceControlResult ReadInfo(ObjectInfoRecord& record) = 0;
    virtual DeviceControlResult ReadData(ObjectDataRecord& record) = 0;
    // Reads the request's object from its bytes read to its size and drops the data.
    virtual DeviceControlResult ReadThrough(const device::TransferRequest& request) = 0;
};

class TransferQueue final : public TransferQueuePort, private device::TransferQueueCore<device::ReadAheadExtra> {
public:
    static constexpr std::uint32_t kRingBufferSize = 2097152;
    using Core = device::TransferQueueCore<device::ReadAheadExtra>;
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
    std::optional<Head> PeekHead() override;
    std::optional<device::TransferRequest> PeekTransfer() { return Peek(); }
    std::optional<device::TransferRequest> FindTransfer(std::uint32_t handle) { return Find(handle); }
    std::optional<device::TransferRequest> FindHeadTransfer(std::uint32_t handle) { return FindHead(handle); }
    std::optional<std::uint32_t> HeadAwaitingHandOut() override { return Core::HeadAwaitingHandOut(); }
    DeviceControlResult AbortTransfer(std::uint32_t handle) override { return Core::AbortTransfer(handle); }
    DeviceControlResult DropHeadTransfer(std::uint32_t handle) override { return Core::DropHeadTransfer(handle); }
    void WaitForHost(std::uint32_t handle) override { Core::WaitForHost(handle); }
    void HostOpened(std::uint32_t handle) override { Core::HostOpened(handle); }

    // A head whose read-ahead failed is still described (read from the camera now when the thread could
    // not) and its chunks still handed out (those in the ring, then the rest read from the camera now), so
    // the object reaches the host and the queue goes on. A head that cannot be described at all is
    // dropped, with the camera's answer (or why the module cannot describe it).
    DeviceControlResult GetQueuedObjectInfo(ObjectInfoRecord& record) override;
    // Copies the next buffer of the head's object, at most the record's length: a record too short for
    // the buffer gets nothing and the buffer stays for the next call. The length is not changed.
    DeviceControlResult ReadQueuedChunk(ObjectDataRecord& record) override;
    using Core::Size;
    bool CopyHeadThumbnail(std::uint32_t handle, void* buffer, std::uint32_t length) override;

private:
    void ClearHeadLocked() override { info_ = {}; }
    void ThreadProc();
    void ReadHead(std::uint64_t serial);
    std::unique_ptr<std::uint8_t[]> ReadThumbnail(std::uint32_t handle, std::uint64_t serial);
    // The source's description of the handle, tried again while the camera answers busy, until giveUp().
    template <class GiveUp>
    DeviceControlResult Describe(std::uint32_t handle, ObjectInfoRecord& info, GiveUp giveUp);
    // The host's reads of a head whose read-ahead failed, straight from the camera.
    DeviceControlResult DescribeFailedHead(ObjectInfoRecord& record);
    DeviceControlResult ReadFailedHeadChunk(ObjectDataRecord& record, std::uint32_t offset, std::uint32_t piece);

    ObjectSource& source_;
    ObjectInfoRecord info_{};  // guarded by lock_: the head's description
};

}  // namespace ov::curlew
