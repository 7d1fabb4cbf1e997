#pragma once
// The read-ahead of new objects: a thread reads the head request's object in pieces of 8 MB into a ring
// of four buffers while the host takes the pieces out one by one. One queue per process; it runs from
// the open of a session to its close. Every operation takes the queue lock itself; the host's waits poll
// every 10 ms.
#include "device/plover/ResultWords.h"
#include "device/plover/session/TransferQueuePort.h"
#include "device/plover/records/DevCtrlRecords.h"
#include "device/transfer/TransferQueueCore.h"
#include "device/transfer/TransferRequest.h"
#include <cstdint>
#include <memory>
#include <optional>

namespace ov::device {

// Where the transfer thread reads objects from (the device layer; a fake in tests).
class ObjectSource {
public:
    virtual ~ObjectSource() = default;
    virtual DeviceControlResult ReadInfo(ObjectInfoRecord& record) = 0;
    virtual DeviceControlResult ReadData(ObjectDataRecord& record) = 0;
};

class TransferQueue : public TransferQueuePort, public TransferQueueCore<ReadAheadExtra> {
public:
    static constexpr std::uint32_t kPieceSize = 8388608;

    // pause: the 10-ms step of every wait (Sleep unless given).
    explicit TransferQueue(Pause pause = nullptr);
    ~TransferQueue() override;
    TransferQueue(const TransferQueue&) = delete;
    TransferQueue& operator=(const TransferQueue&) = delete;

    // Allocates the ring and starts the thread for the session handle; a running queue is stopped first.
    DeviceControlResult Start(ObjectSource& source, std::int32_t sessionHandle);
    // Stops and joins the thread, frees every request and the ring. Nothing when not running.
    void Stop();

    // The queue operations (Enqueue, Schedule, Peek, Find, FindHead, Size, Cancel, AbortTransfer,
    // DropHeadTransfer, WaitForHost, HostOpened) are the shared ones; a schedule without a request
    // answers 0x02000000.

    // ---- host commands ----
    // A head whose read-ahead failed is still described (read from the camera now when the thread could
    // not) and its pieces still handed out (those in the ring, then the rest read from the camera now),
    // so the picture reaches the host and the queue goes on. A head that cannot be described at all is
    // dropped, with the camera's answer.
    DeviceControlResult GetQueuedObjectInfo(ObjectInfoRecord& record);
    DeviceControlResult ReadQueuedChunk(ObjectDataRecord& record);
    // The thumbnail the thread read before the head's data, when the head has the handle: copied into the
    // buffer (at least 57,600 bytes). False when there is none to give.
    bool CopyHeadThumbnail(std::uint32_t handle, void* buffer, std::uint32_t length);

    // ---- what the session needs ----
    std::optional<std::uint32_t> HeadAwaitingHandOut() override { return TransferQueueCore::HeadAwaitingHandOut(); }
    bool EnqueueAndSchedule(std::uint32_t handle) override;
    void WaitForHost(std::uint32_t handle) override { TransferQueueCore::WaitForHost(handle); }

private:
    void ClearHeadLocked() override { info_ = {}; }
    void ThreadProc();
    void ReadHead(std::uint64_t serial);
    std::unique_ptr<std::uint8_t[]> ReadThumbnail(std::uint32_t handle, std::uint64_t serial);
    // The host's reads of a head whose read-ahead failed, straight from the camera.
    DeviceControlResult DescribeFailedHead(ObjectInfoRecord& record);
    DeviceControlResult ReadFailedHeadPiece(ObjectDataRecord& record, std::uint32_t offset, std::uint32_t piece);

    ObjectSource* source_ = nullptr;
    ObjectInfoRecord info_{};  // guarded by lock_: the head's information
};

// Reads the rest of the request's object (from its bytes read up to its size) into a scratch buffer and
// throws it away, piece by piece of at most 8 MB, each through the session's transaction with its one
// retry. r is not changed.
class CameraSession;
DeviceControlResult ReadObjectInChunks(CameraSession& session, const TransferRequest& r);

}  // namespace ov::device
