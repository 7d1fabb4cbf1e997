#pragma once
// Camlet's one camera session per module and process (device/session/CameraSessionCore.h): the
// system-wide first-open and last-close writes, the model check, the property-description cache and the
// queue of device events (guarded by the session lock).
#include "device/curlew/ResultWords.h"
#include "device/curlew/session/SessionEventList.h"
#include "device/curlew/session/TransferQueuePort.h"
#include "device/curlew/property/PropertyDescCache.h"
#include "device/curlew/OperationTable.h"
#include "device/PtpTransaction.h"
#include "device/session/CameraSessionCore.h"
#include "contracts/DriverRecords.h"
#include "contracts/PtpCodes.h"
#include "device/ControlLock.h"
#include "device/DriverWrapper.h"
#include <cstdint>
#include <optional>
#include <vector>

namespace ov::curlew {

using device::PtpTransaction;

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

// How Camlet's session reads the camera's answers (CameraSessionCore).
struct CurlewSessionRules {
    using Transaction = PtpTransaction;
    using Environment = SessionEnvironment;
    static std::span<const OperationSpec> Operations() { return kOperationTable; }
    static constexpr const device::SessionWords& kWords = kSessionWords;
    static constexpr std::uint16_t kPollOperation = ptp::op::kCheckEvent;
    static void BeforeSend(const PtpTransaction&, PtpResponseBlock&) {}
    // The transport's flag that the response is not to be read, a refused deletion or thumbnail, the
    // response classes.
    static DeviceControlResult Answer(PtpTransaction& t, const device::PtpCall& call, DeviceControlResult r);
};

class CameraSession : public device::CameraSessionCore<CurlewSessionRules> {
public:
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

    std::int32_t ModelFlags() const { return modelFlags_; }
    std::int32_t CameraLockCount() const { return cameraLockCount_; }
    void SetCameraLockCount(std::int32_t count) { cameraLockCount_ = count; }
    bool RawJpegFlag() const { return rawJpeg_; }
    void SetRawJpegFlag(bool on) { rawJpeg_ = on; }
    bool SaveMediaFlag() const { return saveMedia_; }
    void SetSaveMediaFlag(std::int32_t value) { saveMedia_ = value == 2; }

    // The listed properties' last descriptors, for the poll's list-changed answer (control lock held).
    CurlewDescCache& PropertyCache() { return propertyCache_; }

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
    void CutEvents(std::uint32_t handle) override;
    void AbortEvents() override;
    DeviceControlResult SetComputerControl(std::uint8_t on);

    std::int32_t cameraLockCount_ = 0;
    std::int32_t modelFlags_ = 0;
    bool rawJpeg_ = false;
    bool saveMedia_ = false;
    CurlewDescCache propertyCache_;

    SessionEventList events_;  // guarded by lock_
};

}  // namespace ov::curlew
