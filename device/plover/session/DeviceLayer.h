#pragma once
// The process-wide state of the device layer behind OvDevCtrlEntry, and the primitives its command
// handlers are built from. Lock order: control lock, event lock, transaction lock, session lock.
#include "device/plover/session/CameraSession.h"
#include "device/ControlLock.h"
#include "device/plover/ResultWords.h"
#include "device/DeviceWatcher.h"
#include "device/DriverWrapper.h"
#include "device/ModuleParts.h"
#include "device/SessionSlot.h"
#include "device/plover/session/TransferQueueHooks.h"
#include "device/plover/session/CameraCommandTiming.h"
#include "os/CriticalSection.h"
#include <windows.h>
#include <cstdint>
#include <functional>
#include <memory>

namespace ov::device {

class DeviceLayer {
public:
    static constexpr char kControlMutexName[] = "PLOVER_DC_CTRL";

    // The one instance of this process (never destroyed: a watcher thread must not be joined while the
    // module is being unloaded).
    static DeviceLayer& Instance();

    DeviceLayer() : parts_(PloverDevices(), kControlMutexName), session_(parts_.Events()) {}
    DeviceLayer(const DeviceLayer&) = delete;
    DeviceLayer& operator=(const DeviceLayer&) = delete;

    // ---- module open and close (commands 0 and 1) ----
    // How the transport is bound; the command uses DriverWrapper::LoadDriver (the module's own folder).
    using TransportLoader = ModuleParts::TransportLoader;
    // Creates the locks, starts the watcher, scans once and binds the transport. A failure releases all
    // of it again and leaves the layer closed.
    DeviceControlResult OpenModule(HINSTANCE instance, const TransportLoader& load);
    // Ends a session that is still open, unbinds the transport, stops the watcher, deletes the locks.
    DeviceControlResult CloseModule();
    bool IsOpen() const { return openFlag_ != 0; }
    // Commands 0 and 1 of this process run one at a time under this lock (they run without the control lock).
    os::CriticalSection& ModuleLock() { return moduleLock_; }

    // ---- camera session ----
    // Creates the session and opens it on the device index. A failure destroys it again and counts one
    // enumeration run per series of failed opens; a success ends the series.
    DeviceControlResult OpenCameraSession(std::int32_t deviceIndex, bool noTransfer);
    // Closes the session (the last one of all processes hands the camera back unless keep), destroys it
    // and counts one enumeration run.
    DeviceControlResult CloseCameraSession(bool keep);
    // The session named by a record's session handle: the open session when the handle is 1, else null.
    CameraSession* Session(std::int32_t sessionHandle);
    CameraSession* Session() { return session_.Get(); }
    std::uint32_t FailedOpenCount() const { return failedOpens_; }

    // The transport's notification: code 0x10000004 cuts the open session.
    void OnDriverNotification(std::uint32_t code, std::uint64_t value);

    // ---- parts the handlers use ----
    ControlLock& ControlLockRef() { return parts_.Control(); }
    ControlLock& EventLock() { return parts_.Events(); }
    ControlLock& TransactionLock() { return parts_.Transactions(); }
    DriverWrapper& Driver() { return parts_.Driver(); }
    DeviceWatcher& Watcher() { return parts_.Watcher(); }
    // The transfer queue registers itself here while it exists.
    void SetTransferQueue(TransferQueueHooks* hooks) { transfers_ = hooks; }
    TransferQueueHooks* TransferQueue() const { return transfers_; }
    // Tests shorten the pause before a busy transaction's retry.
    void SetRetryPause(void (*pause)(std::uint32_t ms)) { retryPause_ = pause; }
    // How command 6 waits (tests shorten it).
    void SetCameraCommandTiming(const CameraCommandTiming& timing) { commandTiming_ = timing; }
    const CameraCommandTiming& CommandTiming() const { return commandTiming_; }
    // The event poll's after-recording flag (process-wide, under the control lock): set by a finished
    // movie recording, cleared once the next change of MovRecInCardProhibit was queued.
    bool AfterRecording() const { return afterRecording_; }
    void SetAfterRecording(bool on) { afterRecording_ = on; }

private:
    SessionEnvironment MakeSessionEnvironment();
    os::CriticalSection moduleLock_;
    std::uint16_t openFlag_ = 0;
    ModuleParts parts_;
    SessionSlot<CameraSession> session_;
    std::uint32_t failedOpens_ = 0;
    TransferQueueHooks* transfers_ = nullptr;
    void (*retryPause_)(std::uint32_t ms) = nullptr;
    CameraCommandTiming commandTiming_;
    bool afterRecording_ = false;
};

// The plain function handed to the transport as its notification callback.
void OnDriverNotification(std::uint32_t code, std::uint64_t value);

}  // namespace ov::device
