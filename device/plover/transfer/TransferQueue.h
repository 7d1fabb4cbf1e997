#pragma once
// The read-ahead of new objects: a thread reads the head request's object in pieces of 8 MB into a ring
// of four buffers while the host takes the pieces out one by one. One queue per process; it runs from
// the open of a session to its close, reading from the source given at its start. Every operation takes
// the queue lock itself; the host's waits poll every 10 ms.
#include "device/plover/ResultWords.h"
#include "device/plover/records/DevCtrlRecords.h"
#include "device/plover/session/TransferQueuePort.h"
#include "device/plover/transfer/ObjectWords.h"
#include "device/transfer/ObjectSource.h"
#include "device/transfer/ReadAheadQueue.h"
#include "device/transfer/TransferRequest.h"
#include <cstdint>
#include <optional>

namespace ov::device {

// What sets CamletB's read-ahead apart (ReadAheadQueue).
struct PloverReadAhead {
    using InfoRecord = ObjectInfoRecord;
    using DataRecord = ObjectDataRecord;
    using Source = ObjectSource<ObjectInfoRecord, ObjectDataRecord>;
    static constexpr std::uint32_t kPieceSize = 8388608;
    static constexpr TransferQueueWords kQueueWords{kQueueNoRing,  kQueueNoThread,
                                                    kScheduleNoRequest, kAbortNoRequest,
                                                    kDropNotHead,  ResultClass(kDescriptionGivenUp)};
    static constexpr HostReadWords kHostWords{kInfoNotHead,          kInfoReadAheadAborted, kInfoReadAheadFailed,
                                              kChunkNotHead,         kChunkReadAheadAborted, kChunkReadAheadFailed,
                                              kChunkAllHandedOut,    kChunkNoBuffer};
    static constexpr std::int32_t kThumbnailType = kOvObjectData_Thumbnail;
    static constexpr std::int32_t kPartType = kOvObjectData_Part;

    static std::uint32_t ObjectSize(const ObjectInfoRecord& info) { return info.objectSize; }
    // The fields of the description; the caller's own bytes of the record stay.
    static void HandOutInfo(const ObjectInfoRecord& head, ObjectInfoRecord& record);
    static ObjectDataRecord DataRequest(std::int32_t session, std::uint32_t handle, std::int32_t type,
                                        std::uint32_t offset, std::uint32_t length, void* buffer);
    static void* Buffer(const ObjectDataRecord& record) { return record.buffer; }
};

class TransferQueue : public TransferQueuePort, public ReadAheadQueue<PloverReadAhead> {
public:
    // pause: the 10-ms step of every wait (Sleep unless given).
    explicit TransferQueue(Pause pause = nullptr);
    ~TransferQueue() override;
    TransferQueue(const TransferQueue&) = delete;
    TransferQueue& operator=(const TransferQueue&) = delete;

    // Allocates the ring and starts the thread for the session handle; a running queue is stopped first.
    DeviceControlResult Start(Source& source, std::int32_t sessionHandle);
    // Stops and joins the thread, frees every request and the ring. Nothing when not running.
    void Stop();

    // The queue operations (Enqueue, Schedule, Peek, Find, Holds, FindHead, Size, Cancel, AbortTransfer,
    // DropHeadTransfer, WaitForHost) are the shared ones, and so are the host's reads
    // (GetQueuedObjectInfo, ReadQueuedChunk, CopyHeadThumbnail); a schedule without a request answers
    // 0x02000000.

    // ---- what the session needs ----
    std::optional<std::uint32_t> HeadAwaitingHandOut() override { return Core::HeadAwaitingHandOut(); }
    bool EnqueueAndSchedule(std::uint32_t handle) override;
    void WaitForHost(std::uint32_t handle) override { Core::WaitForHost(handle); }
};

// Reads the rest of the request's object (from its bytes read up to its size) into a scratch buffer and
// throws it away, piece by piece of at most 8 MB, each through the session's transaction with its one
// retry. r is not changed.
class CameraSession;
DeviceControlResult ReadObjectInChunks(CameraSession& session, const TransferRequest& r);

}  // namespace ov::device
