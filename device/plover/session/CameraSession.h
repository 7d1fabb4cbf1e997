#pragma once
// The one camera a CamletB process has open (device/session/CameraSessionCore.h): the identity check, the
// system-wide first-open and last-close sequences, the property-description cache, the object bookkeeping
// and the session's event lists. The session lock guards the lists and the handle map too.
#include "contracts/DriverRecords.h"
#include "device/ControlLock.h"
#include "device/plover/records/DeviceEvent.h"
#include "device/plover/ResultWords.h"
#include "device/DriverWrapper.h"
#include "device/plover/property/PropertyDescCache.h"
#include "device/PtpTransaction.h"
#include "device/plover/OperationTable.h"
#include "device/plover/session/SessionEventList.h"
#include "device/plover/session/TransferQueuePort.h"
#include "device/session/CameraSessionCore.h"
#include "contracts/PtpCodes.h"
#include <cstdint>
#include <map>
#include <vector>

namespace ov::device {

// What a session works with; all of it outlives the session.
struct SessionEnvironment {
    DriverWrapper* driver = nullptr;
    ControlLock* eventLock = nullptr;
    ControlLock* transactionLock = nullptr;
    // The count of open sessions of all processes (guarded by the control lock).
    volatile std::uint32_t* sharedCounter = nullptr;
    TransferQueuePort* transfers = nullptr;  // none until the transfer queue exists
    OvDriverNotificationProc notify = nullptr;
    // The pause before the one retry of a transaction the transport answered busy (1,000 ms).
    void (*pause)(std::uint32_t ms) = nullptr;
};

// Sizes of the deferred objects, by handle.
struct HandleEntry {
    std::int32_t position = 0;
    std::int32_t count = 0;
    std::int64_t totalSize = 0;
};

// How CamletB's session reads the camera's answers (CameraSessionCore).
struct PloverSessionRules {
    using Transaction = PtpTransaction;
    using Environment = SessionEnvironment;
    static std::span<const OperationSpec> Operations() { return kOperationTable; }
    static constexpr const SessionWords& kWords = kSessionWords;
    static constexpr std::uint16_t kPollOperation = ptp::op::kGetEventEx;
    // StartMovieRecInCard answers one response parameter, GetPartialObjectHighSpeed three.
    static void BeforeSend(const PtpTransaction& t, PtpResponseBlock& response);
    // Refused deletions, the response classes, and the three response parameters of 0x9400.
    static DeviceControlResult Answer(PtpTransaction& t, const PtpCall& call, DeviceControlResult r);
};

class CameraSession : public CameraSessionCore<PloverSessionRules>, private DeferredReleaseHooks {
public:
    static constexpr std::uint32_t kObjectInfoBufferSize = 1076;

    explicit CameraSession(const SessionEnvironment& environment);
    ~CameraSession() override = default;
    CameraSession(const CameraSession&) = delete;
    CameraSession& operator=(const CameraSession&) = delete;

    // Opens the device behind the device index and checks the camera. The first open of all processes
    // takes the camera under control (SetControlMode with 1) unless this is a no-transfer probe.
    DeviceControlResult Open(std::int32_t deviceIndex, bool noTransfer);
    // Ends the session; the last close of all processes hands the camera back unless keep is set.
    // Answers the transport's close.
    DeviceControlResult Close(bool keep);
    bool CheckDeviceInfo();

    std::int32_t ModelFlags() const { return modelFlags_; }
    std::uint8_t SessionValue() const { return sessionValue_; }
    void SetSessionValue(std::uint8_t v) { sessionValue_ = v; }
    std::uint8_t PropertyFlag() const { return propertyFlag_; }
    void SetPropertyFlag(std::uint8_t v) { propertyFlag_ = v; }
    bool SaveMediaFlag() const { return saveMedia_; }
    void SetSaveMediaFlag(std::int32_t value) { saveMedia_ = value == 2; }

    void CachePropertyDesc(const PropertyDescription& description);
    std::int32_t TakePropertyChangedFlag(std::uint16_t index);

    bool TakeHandleEntry(std::uint32_t handle, HandleEntry* out);
    // Reads the sizes of the objects on the deferred list into the handle map.
    void TotalDeferredObjectSizes();

    // Event lists, each call under the session lock.
    void QueueEventFront(std::int32_t kind, std::int32_t p1, std::int32_t p2);
    void QueueEventBack(std::int32_t kind, std::int32_t p1, std::int32_t p2);
    void QueueEventByPriority(std::int32_t kind, std::int32_t p1, std::int32_t p2);
    // Takes the front event (see SessionEventList::Take); queuedBefore receives the list's size before.
    DeviceEventRecord TakeSessionEvent(std::int32_t wantedKind, std::int32_t* queuedBefore = nullptr);
    void RemoveSessionEvent(std::int32_t kind, std::int32_t p1, std::int32_t p2);
    void ClearSessionEvents();
    void ResetEventsForObject(std::uint32_t handle);
    void SetDefer(bool on);
    bool Defer();
    std::vector<DeviceEventRecord> EventsSnapshot();
    std::vector<DeviceEventRecord> DeferredSnapshot();
    std::size_t HandleMapSize();

    // The event that the event poll put back after its hand-out failed (under the control lock): a
    // second failure of the same event drops it, so a property the camera will not describe cannot
    // hold up the list for good.
    DeviceEventRecord& RestoredEvent() { return restoredEvent_; }

private:
    void SizeDeferredObjects(std::span<const DeviceEventRecord> deferred) override;
    bool QueueTransfer(std::uint32_t handle) override;
    void CutEvents(std::uint32_t handle) override;
    void AbortEvents() override;

    std::uint8_t sessionValue_ = 0;
    std::int32_t modelFlags_ = 0;
    PloverDescCache propertyCache_;
    std::uint8_t propertyFlag_ = 0;
    bool saveMedia_ = false;
    DeviceEventRecord restoredEvent_{};

    SessionEventList events_;                       // guarded by lock_
    std::map<std::uint32_t, HandleEntry> handles_;  // guarded by lock_
};

}  // namespace ov::device
