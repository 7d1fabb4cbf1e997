#include "camlet/device/ModuleState.h"
#include "camlet/device/CurlewDevices.h"
#include "camlet/device/SessionCounter.h"
#include <new>

namespace ov::camlet {

ModuleState& ModuleState::Instance() {
    static ModuleState* state = new ModuleState();
    return *state;
}

ModuleState::ModuleState() : driver_(CurlewDevices()), watcher_(CurlewDevices()) {}

void OnDriverNotification(std::uint32_t code, std::uint64_t value) {
    ModuleState::Instance().OnDriverNotification(code, value);
}

// ---- module open and close ----------------------------------------------------------------------------------

DeviceControlResult ModuleState::OpenModule(HINSTANCE instance, const TransportLoader& load) {
    os::LockGuard guard(moduleLock_);
    if (openFlag_) return kAlreadyOpen;
    eventLock_.EnableCriticalSection();
    transactionLock_.EnableCriticalSection();
    controlLock_.EnableNamedMutex(kControlMutexName);

    if (!instance) {
        // The window class belongs to the module that holds this code.
        GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                           reinterpret_cast<LPCWSTR>(&ov::camlet::OnDriverNotification), &instance);
    }
    watcher_.Init(instance);
    watcher_.Start();  // the module works without it: no rescans, no suspend refusal
    watcher_.ScanForCameras(watcher_.ScanClass());

    if (!load || !load(driver_)) {
        // Nothing of a failed open stays behind in a module that may be unloaded next: no watcher
        // thread or window, no locks.
        ReleaseModuleParts();
        return kTransportMissing;
    }
    session_.reset();
    openFlag_ = 1;
    return 0;
}

DeviceControlResult ModuleState::CloseModule() {
    os::LockGuard guard(moduleLock_);
    if (!openFlag_) return kModuleNotOpen;
    if (session_) {
        // A session still open is closed as command 4 would: its read-ahead thread stopped, the camera
        // handed back when it was the last session of all, the count of all processes kept right. The
        // module goes away whatever happens: a control lock held elsewhere too long does not stop that.
        const bool held = controlLock_.EnterFor(controlWaitMs_);
        CloseCameraSession();
        if (held) controlLock_.Leave();
    }
    ReleaseModuleParts();
    openFlag_ = 0;
    return 0;
}

void ModuleState::ReleaseModuleParts() {
    driver_.UnloadDriver();
    watcher_.Stop();
    eventLock_.Disable();
    transactionLock_.Disable();
    controlLock_.Disable();
}

// ---- camera session ---------------------------------------------------------------------------------------

SessionEnvironment ModuleState::MakeSessionEnvironment() {
    SessionEnvironment env;
    env.driver = &driver_;
    env.eventLock = &eventLock_;
    env.transactionLock = &transactionLock_;
    env.sharedCounter = &SharedSessionCounter();
    env.transfers = transfers_;
    env.notify = &ov::camlet::OnDriverNotification;
    env.pause = retryPause_;
    return env;
}

void ModuleState::DestroySession() {
    // Under the event lock, so a notification of the transport never meets a session being destroyed.
    os::LockGuard events(eventLock_);
    session_.reset();
}

DeviceControlResult ModuleState::OpenCameraSession(std::int32_t deviceIndex) {
    // A second open would orphan the first session's transport device and count (the device object
    // opens again, without a close, after the camera cut a session).
    if (session_) CloseCameraSession();
    auto session = std::unique_ptr<CameraSession>(new (std::nothrow) CameraSession(MakeSessionEnvironment()));
    if (!session) return kSessionOutOfMemory;
    {
        os::LockGuard events(eventLock_);
        session_ = std::move(session);
    }
    const DeviceControlResult r = session_->Open(deviceIndex);
    if (!Succeeded(r)) {
        DestroySession();
        watcher_.CountEnumerationRun(true);
        return r;
    }
    if (transfers_) transfers_->Start(kOvDevCtrlSessionHandle);  // the session works without read-ahead
    return r;
}

void ModuleState::CloseCameraSession() {
    if (!session_) return;
    if (transfers_) transfers_->Stop();
    session_->Close();
    DestroySession();
    watcher_.CountEnumerationRun(true);
}

CameraSession* ModuleState::Session(std::int32_t sessionHandle) {
    return sessionHandle == kOvDevCtrlSessionHandle ? session_.get() : nullptr;
}

void ModuleState::OnDriverNotification(std::uint32_t code, std::uint64_t value) {
    if (value == 0) return;
    os::LockGuard events(eventLock_);
    if (session_ && code == kOvDriverNotification_AbortSession) session_->Abort();
}

}  // namespace ov::camlet
