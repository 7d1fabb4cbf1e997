#pragma once
// Camlet's one camera session per module and process: the transport's device session, every PTP
// transaction to the camera through the operation table, the system-wide first-open and last-close
// writes, the model check, and the queue of device events. The session lock guards the closing flag,
// the event list and the pending handles; it is the innermost lock and never held across a transport
// call.
#include "device/curlew/ResultWords.h"
#include "device/curlew/session/SessionEventList.h"
#include "device/curlew/session/TransferQueuePort.h"
#include "device/curlew/property/PropertyDescCache.h"
#include "contracts/DriverRecords.h"
#include "device/ControlLock.h"
#include "device/DriverWrapper.h"
#include "os/CriticalSection.h"
#include <cstdint>
#include <optional>
#include <vector>

namespace ov::camlet {

// One PTP transaction as the handlers hand it to the session.
struct TransactionRequest {
    std::uint16_t code = 0;
    std::uint32_t params[3] = {};
    // In: the buffer size or the number of bytes to send; out: the bytes received (never more than in).
    std::uint32_t dataLength = 0;
    void* data = nullptr;
};

// What a session works with; all of it outlives the session.
struct SessionEnvironment {
    device::DriverWrapper* driver = nullptr;
    device::ControlLock* eventLock = nullptr;
    device::ControlLock* transactionLock = nullptr;
    // The count of open sessions of all processes (guarded by the control lock).
    volatile std::uint32_t* sharedCounter = nullptr;
    TransferQueuePort* transfers = nullptr;  // none while no transfer queue exists
    OvDriverNotificationProc notify = nullptr;
    // The pause before the one retry of a transaction the transport answered busy (1,000 ms).
    void (*pause)(std::uint32_t ms) = nullptr;
};

class CameraSession {
public:
    static constexpr std::uint32_t kDeviceInfoBufferSize = 4096;

    explicit CameraSession(const SessionEnvironment& environment);
    CameraSession(const CameraSession&) = delete;
    CameraSession& operator=(const CameraSession&) = delete;

    // Opens the transport's device of the device index and checks the model. A camera whose DeviceInfo
    // cannot be read is no camera to work with: the device is closed again, nothing is counted, and the
    // open answers kDeviceInfoUnreadable. The first session of all processes on a camera of model flags 1
    // puts the camera under the computer's control (0xD1F0 := 1); when that fails the same happens with
    // its answer.
    DeviceControlResult Open(std::int32_t deviceIndex);
    // The last session of all processes hands the camera back (0xD10B := 0, and 0xD1F0 := 0 for model
    // flags 1; their answers do not matter). Answers the transport's close.
    DeviceControlResult Close();
    // Model flags from the camera's DeviceInfo model: 0 when it cannot be read or names no known body.
    // False when the DeviceInfo cannot be read (the transaction failed or its dataset is cut short).
    bool CheckDeviceInfo();

    // One transaction; callers hold the transaction lock (Transact does).
    DeviceControlResult ExecuteTransaction(TransactionRequest& request);
    // Under the transaction lock, with one retry after a pause when the transport answers busy.
    DeviceControlResult Transact(TransactionRequest& request);

    // The transport reported the camera pulled (the caller holds the event lock): the session is closing
    // and its abort event queued; a queued object already read through keeps its events. The session is
    // dead for good: no transaction reaches the transport, the event poll still hands out what is queued,
    // every other transaction answers that the camera is gone.
    void Abort();
    bool Closing();

    std::uint32_t SessionHandle() const { return sessionHandle_; }
    std::int32_t ModelFlags() const { return modelFlags_; }
    std::int32_t CameraLockCount() const { return cameraLockCount_; }
    void SetCameraLockCount(std::int32_t count) { cameraLockCount_ = count; }
    bool RawJpegFlag() const { return rawJpeg_; }
    void SetRawJpegFlag(bool on) { rawJpeg_ = on; }
    bool SaveMediaFlag() const { return saveMedia_; }
    void SetSaveMediaFlag(std::int32_t value) { saveMedia_ = value == 2; }

    // The listed properties' last descriptors, for the poll's list-changed answer (control lock held).
    PropertyDescCache& PropertyCache() { return propertyCache_; }

    // Objects whose transfer was cancelled before it was scheduled.
    void AddPendingHandle(std::uint32_t handle);
    bool RemovePendingHandle(std::uint32_t handle);

    // The event list, each call under the session lock. An insertion answers the event a full list lost
    // for it (SessionEventList).
    std::optional<SessionEvent> QueueEventFront(std::int32_t kind, std::int32_t value);
    std::optional<SessionEvent> QueueEventBack(std::int32_t kind, std::int32_t value);
    std::optional<SessionEvent> QueueEventByPriority(std::int32_t kind, std::int32_t value);
    SessionEvent TakeSessionEvent(std::int32_t wantedKind);
    void RemoveSessionEvent(std::int32_t kind, std::int32_t value);
    void ResetEventsForObject(std::uint32_t handle);
    void ClearSessionEvents();
    std::size_t EventCount();
    std::vector<SessionEvent> EventsSnapshot();

private:
    // Session lock held: closing, the half-delivered object's events kept and the abort event queued.
    void CutForHandOut(std::uint32_t handle);
    void CloseTransportDevice();
    DeviceControlResult SetComputerControl(std::uint8_t on);

    SessionEnvironment env_;
    std::uint32_t sessionHandle_ = 0;
    std::int32_t cameraLockCount_ = 0;
    std::int32_t modelFlags_ = 0;
    bool rawJpeg_ = false;
    bool saveMedia_ = false;
    PropertyDescCache propertyCache_;

    os::CriticalSection lock_;
    bool closing_ = false;                 // guarded by lock_
    bool cameraGone_ = false;              // guarded by lock_
    SessionEventList events_;              // guarded by lock_
    std::vector<std::uint32_t> pending_;   // guarded by lock_
};

}  // namespace ov::camlet
