#pragma once
// Camlet's read-ahead of objects the camera holds in its memory: the event poll queues a request per
// object, a thread reads the head request's description and then its data, 2 MB at a time, into a ring
// of four buffers, and the host takes the buffers out one by one (command 8, type 1). One queue per
// module; it runs from the open of a session to its close. Every operation takes the queue lock itself
// and never holds it across a transaction; the host's waits poll every 10 ms.
#include "camlet/device/ResultWords.h"
#include "camlet/device/TransferQueuePort.h"
#include "device/transfer/TransferRequest.h"
#include "os/CriticalSection.h"
#include "os/Event.h"
#include "os/Thread.h"
#include <array>
#include <atomic>
#include <cstdint>
#include <list>
#include <memory>
#include <optional>

namespace ov::camlet {

// Where the transfer thread reads objects from (the module's session; a fake in tests).
class ObjectSource {
public:
    virtual ~ObjectSource() = default;
    virtual DeviceControlResult ReadInfo(ObjectInfoRecord& record) = 0;
    virtual DeviceControlResult ReadData(ObjectDataRecord& record) = 0;
};

class TransferQueue final : public TransferQueuePort {
public:
    static constexpr std::uint32_t kRingBufferSize = 2097152;
    static constexpr std::uint32_t kRingCount = 4;
    static constexpr std::uint32_t kPollMs = 10;
    using Pause = void (*)(std::uint32_t ms);

    // pause: each 10-ms step of a wait (Sleep unless given).
    explicit TransferQueue(ObjectSource& source, Pause pause = nullptr);
    ~TransferQueue() override;
    TransferQueue(const TransferQueue&) = delete;
    TransferQueue& operator=(const TransferQueue&) = delete;

    // Allocates the ring and starts the thread; a running queue is stopped first.
    DeviceControlResult Start(std::int32_t sessionHandle) override;
    // Stops and joins the thread, frees every request and the ring. Nothing when not running.
    void Stop() override;
    bool Running() const { return running_; }

    void EnqueueTransfer(std::uint32_t handle) override;
    DeviceControlResult ScheduleTransfer(std::uint32_t handle) override;
    bool CancelTransfer(device::TransferRequest& request, bool firstPass) override;
    std::optional<Head> PeekHead() override;
    std::optional<device::TransferRequest> PeekTransfer();
    std::optional<device::TransferRequest> FindHeadTransfer(std::uint32_t handle);
    std::optional<std::uint32_t> HeadAwaitingHandOut() override;

    DeviceControlResult GetQueuedObjectInfo(ObjectInfoRecord& record) override;
    // Copies the next buffer of the head's object, at most the record's length: a record too short for
    // the buffer gets nothing and the buffer stays for the next call. The length is not changed.
    DeviceControlResult ReadQueuedChunk(ObjectDataRecord& record) override;
    DeviceControlResult AbortTransfer(std::uint32_t handle) override;
    DeviceControlResult DropHeadTransfer(std::uint32_t handle) override;

private:
    // A request with the serial number that tells the thread whether the head is still the one it reads.
    struct Entry {
        device::TransferRequest request;
        std::uint64_t serial = 0;
    };
    using Iterator = std::list<Entry>::iterator;

    void ThreadProc();
    void ReadHead(std::uint64_t serial);
    device::TransferRequest* HeadIfSerial(std::uint64_t serial);  // lock held
    device::TransferRequest* HeadLocked(std::uint32_t handle);    // lock held
    Iterator FindLocked(std::uint32_t handle);                    // lock held
    void RemoveLocked(Iterator it);                               // lock held
    // Waits in 10-ms steps while the handle's request is being read (state above 3).
    void WaitWhileReading(std::uint32_t handle);
    void WakeThread();

    ObjectSource& source_;
    Pause pause_;
    os::CriticalSection lock_;
    std::list<Entry> requests_;     // guarded by lock_; the head is the one the thread works on
    std::uint64_t nextSerial_ = 1;  // guarded by lock_
    std::int32_t sessionHandle_ = 0;
    ObjectInfoRecord info_{};  // guarded by lock_: the head's description
    std::array<std::unique_ptr<std::uint8_t[]>, kRingCount> ring_;
    std::array<std::uint32_t, kRingCount> ringBytes_{};  // guarded by lock_; 0 free
    std::uint32_t ringIndex_ = 0;                        // guarded by lock_: the buffer the thread fills next
    std::atomic<bool> stop_{false};
    std::atomic<bool> awake_{false};
    std::unique_ptr<os::AutoResetEvent> wake_;
    std::unique_ptr<os::Thread> thread_;
    std::atomic<bool> running_{false};
};

}  // namespace ov::camlet
