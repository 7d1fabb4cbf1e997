#pragma once
// What both modules' state behind OvDevCtrlEntry keeps alike: the open flag with the module lock, the
// parts module open creates (locks, watcher, transport binding), the one camera session's slot, the
// transfer queue registered while it exists, and the pause before a busy transaction's retry. Lock
// order: control lock, event lock, transaction lock, session lock.
//
// Family: Session, Environment (what a session works with), TransferPort (the queue as the session sees
// it), Devices() and kControlMutexName (the camera family and its control mutex), kControlWaitMs (how
// long a command waits for the control lock before it answers busy; 0: no limit), Waits (how the
// camera commands and the event poll wait for a busy camera), kEntryWords,
// kSessionCounter (the count of sessions of all processes) and kNotify (the transport's notification
// callback, NotifyModuleState of the module's state). The module's state derives from the core and says
// how a session opens and closes.
#include "device/ModuleParts.h"
#include "device/ResultWords.h"
#include "device/SessionSlot.h"
#include "os/CriticalSection.h"
#include "os/FreedAtUnload.h"
#include <windows.h>
#include <cstdint>

namespace ov::device {

template <class Family>
class ModuleStateCore {
public:
    // How the transport is bound; module open loads OvtPTP.dll from the module's own folder.
    using TransportLoader = ModuleParts::TransportLoader;

    ModuleStateCore() : parts_(Family::Devices(), Family::kControlMutexName), session_(parts_.Events()) {}
    ModuleStateCore(const ModuleStateCore&) = delete;
    ModuleStateCore& operator=(const ModuleStateCore&) = delete;

    // ---- module open and close (commands 0 and 1) ----
    // Creates the locks, starts the watcher, scans once and binds the transport. A failure releases all
    // of it again and leaves the module closed. Opened already (another module object of the process
    // opens), it scans again: a camera whose device change the watcher missed is found all the same.
    DeviceControlResult OpenModule(HINSTANCE instance, const TransportLoader& load) {
        os::LockGuard guard(moduleLock_);
        if (openFlag_) {
            Watcher().ScanForCameras(Watcher().ScanClass());
            return Family::kEntryWords.alreadyOpen;
        }
        OnModuleOpen();
        if (!parts_.Open(instance, load)) return Family::kEntryWords.transportMissing;
        session_.Destroy();
        openFlag_ = 1;
        return 0;
    }
    // Closes a session still open (the module's rule), unbinds the transport, stops the watcher and
    // deletes the locks.
    DeviceControlResult CloseModule() {
        os::LockGuard guard(moduleLock_);
        if (!openFlag_) return Family::kEntryWords.moduleNotOpen;
        if (session_) CloseSessionAtModuleClose();
        parts_.Release();
        openFlag_ = 0;
        return 0;
    }
    bool IsOpen() const { return openFlag_ != 0; }
    // Closed, the layer runs no thread of its own (the watcher stops with it): it may go with the file.
    bool IdleAtUnload() const { return !IsOpen(); }
    // Commands 0 and 1 of this process run one at a time under this lock (they take no control lock).
    os::CriticalSection& ModuleLock() { return moduleLock_; }

    // ---- the camera session ----
    // The session named by a record's session handle: the open session when the handle is 1, else null.
    typename Family::Session* Session(std::int32_t sessionHandle) { return session_.ForHandle(sessionHandle); }
    typename Family::Session* Session() { return session_.Get(); }
    // The transport's notification: code 0x10000004 cuts the open session.
    void OnDriverNotification(std::uint32_t code, std::uint64_t value) { session_.OnDriverNotification(code, value); }

    // ---- parts the handlers use ----
    ControlLock& ControlLockRef() { return parts_.Control(); }
    // The control lock for a command, waiting at most the control wait; false when it stayed held.
    bool EnterControlLock() {
        if (controlWaitMs_ != 0) return ControlLockRef().EnterFor(controlWaitMs_);
        ControlLockRef().Enter();
        return true;
    }
    // Tests shorten the control lock's wait.
    void SetControlWait(std::uint32_t ms) { controlWaitMs_ = ms; }
    std::uint32_t ControlWait() const { return controlWaitMs_; }
    ControlLock& EventLock() { return parts_.Events(); }
    ControlLock& TransactionLock() { return parts_.Transactions(); }
    DriverWrapper& Driver() { return parts_.Driver(); }
    DeviceWatcher& Watcher() { return parts_.Watcher(); }
    // The transfer queue registers itself here while it exists.
    void SetTransferQueue(typename Family::TransferPort* queue) { transfers_ = queue; }
    typename Family::TransferPort* TransferQueue() const { return transfers_; }
    // Tests shorten the pause before a busy transaction's retry.
    void SetRetryPause(void (*pause)(std::uint32_t ms)) { retryPause_ = pause; }
    // How the camera commands and the event poll wait for a busy camera (tests shorten it).
    void SetCommandWaits(const typename Family::Waits& waits) { waits_ = waits; }
    const typename Family::Waits& Waits() const { return waits_; }
    // Set by the end of a movie recording until the next change of the recording prohibition was queued
    // (under the control lock).
    bool AfterRecording() const { return afterRecording_; }
    void SetAfterRecording(bool on) { afterRecording_ = on; }

protected:
    virtual ~ModuleStateCore() = default;
    // Module open, once the module lock is held and the module found closed.
    virtual void OnModuleOpen() {}
    // Module close found a session still open: closed as the module's close-session command would.
    virtual void CloseSessionAtModuleClose() = 0;

    typename Family::Environment MakeSessionEnvironment() {
        typename Family::Environment env;
        env.driver = &Driver();
        env.eventLock = &EventLock();
        env.transactionLock = &TransactionLock();
        env.sharedCounter = &Family::kSessionCounter();
        env.transfers = transfers_;
        env.notify = Family::kNotify;
        env.pause = retryPause_;
        return env;
    }

private:
    os::CriticalSection moduleLock_;
    std::uint16_t openFlag_ = 0;
    ModuleParts parts_;

protected:
    SessionSlot<typename Family::Session> session_;
    typename Family::TransferPort* transfers_ = nullptr;

private:
    void (*retryPause_)(std::uint32_t ms) = nullptr;
    std::uint32_t controlWaitMs_ = Family::kControlWaitMs;
    typename Family::Waits waits_;
    bool afterRecording_ = false;
};

// The one state of a module file in this process, made at first use and freed as the file unloads,
// unless the host unloads it with the layer still open: its watcher thread must not be joined then.
template <class State>
State& ModuleStateInstance() {
    static os::FreedAtUnload<State> state;
    return *state;
}

// The transport's notification callback of a module: a plain function that reaches its one state.
template <class State>
void NotifyModuleState(std::uint32_t code, std::uint64_t value) {
    ModuleStateInstance<State>().OnDriverNotification(code, value);
}

}  // namespace ov::device
