#pragma once
// The module-wide state of Camlet's device stack behind its OvDevCtrlEntry: open flag, the control,
// event and transaction locks, the transport binding, the watcher, the one camera session and the
// transfer queue; with the module and session primitives the command handlers are built from. One per
// loaded module file: a process that loads both modules has two device stacks that share nothing.
// Lock order: control lock, event lock, transaction lock, session lock.
#include "device/curlew/session/CameraSession.h"
#include "device/curlew/session/CommandWaits.h"
#include "device/curlew/ResultWords.h"
#include "device/curlew/session/TransferQueuePort.h"
#include "device/ModuleParts.h"
#include "device/SessionSlot.h"
#include "os/CriticalSection.h"
#include <windows.h>
#include <cstdint>
#include <memory>

namespace ov::camlet {

class ModuleState {
public:
    // Shared by every process that loads Camlet: commands 2 and above of all of them run one at a time.
    static constexpr char kControlMutexName[] = "CURLEW_DC_CTRL";
    // How long a command waits for the control lock before it answers busy: any process may hold a
    // mutex of that name, and a host must not hang on one that is never released.
    static constexpr std::uint32_t kControlWaitMs = 30000;

    // The one instance of this module file in this process (never destroyed: a watcher thread must not
    // be joined while the module is being unloaded).
    static ModuleState& Instance();

    ModuleState();
    ModuleState(const ModuleState&) = delete;
    ModuleState& operator=(const ModuleState&) = delete;

    // ---- module open and close (commands 0 and 1) ----
    // How the transport is bound; command 0 loads OvtPTP.dll from the module's own folder.
    using TransportLoader = device::ModuleParts::TransportLoader;
    // Creates the locks, starts the watcher, scans once and binds the transport. A failure releases all
    // of it again and leaves the module closed.
    DeviceControlResult OpenModule(HINSTANCE instance, const TransportLoader& load);
    // Closes a session still open as command 4 would, unbinds the transport, stops the watcher and
    // deletes the locks.
    DeviceControlResult CloseModule();
    bool IsOpen() const { return openFlag_ != 0; }
    // Commands 0 and 1 of this process run one at a time under this lock (they take no control lock).
    os::CriticalSection& ModuleLock() { return moduleLock_; }

    // ---- the camera session (commands 3 and 4) ----
    // Creates the session and opens it on the device index; starts the transfer queue on success. A
    // failure destroys it again and asks for a device-list run. A session still open is closed first.
    DeviceControlResult OpenCameraSession(std::int32_t deviceIndex);
    // Stops the transfer queue, closes and destroys the session and asks for a device-list run (one that
    // does not count towards the run limit).
    void CloseCameraSession();
    // The session named by a record's session handle: the open session when the handle is 1, else null.
    CameraSession* Session(std::int32_t sessionHandle);
    CameraSession* Session() { return session_.Get(); }

    // The transport's notification: code 0x10000004 cuts the open session.
    void OnDriverNotification(std::uint32_t code, std::uint64_t value);

    // ---- parts the handlers use ----
    device::ControlLock& ControlLockRef() { return parts_.Control(); }
    device::ControlLock& EventLock() { return parts_.Events(); }
    device::ControlLock& TransactionLock() { return parts_.Transactions(); }
    device::DriverWrapper& Driver() { return parts_.Driver(); }
    device::DeviceWatcher& Watcher() { return parts_.Watcher(); }
    // The transfer queue registers itself here while it exists (before a session opens).
    void SetTransferQueue(TransferQueuePort* queue) { transfers_ = queue; }
    TransferQueuePort* TransferQueue() const { return transfers_; }
    // Tests shorten the control lock's wait and the pause before a busy transaction's retry.
    void SetControlWait(std::uint32_t ms) { controlWaitMs_ = ms; }
    std::uint32_t ControlWait() const { return controlWaitMs_; }
    void SetRetryPause(void (*pause)(std::uint32_t ms)) { retryPause_ = pause; }
    // How the camera commands and the event poll wait for a busy camera (tests count instead of sleeping).
    void SetCommandWaits(const CommandWaits& waits) { waits_ = waits; }
    const CommandWaits& Waits() const { return waits_; }
    // Set by the camera's end-of-recording event (0xC105) until the next change of the recording
    // prohibition overtakes the queued events; module-wide, like the camera's own sequence.
    bool& MovieEndSeen() { return movieEndSeen_; }

private:
    SessionEnvironment MakeSessionEnvironment();
    os::CriticalSection moduleLock_;
    std::uint16_t openFlag_ = 0;
    device::ModuleParts parts_;
    device::SessionSlot<CameraSession> session_;
    TransferQueuePort* transfers_ = nullptr;
    std::uint32_t controlWaitMs_ = kControlWaitMs;
    void (*retryPause_)(std::uint32_t ms) = nullptr;
    CommandWaits waits_;
    bool movieEndSeen_ = false;
};

// The plain function handed to the transport as its notification callback.
void OnDriverNotification(std::uint32_t code, std::uint64_t value);

}  // namespace ov::camlet
