#include "device/curlew/session/ModuleState.h"
#include "device/curlew/CurlewDevices.h"
#include "device/curlew/SessionCounter.h"

namespace ov::camlet {

ModuleState& ModuleState::Instance() {
    static ModuleState* state = new ModuleState();
    return *state;
}

ModuleState::ModuleState() : parts_(CurlewDevices(), kControlMutexName), session_(parts_.Events()) {}

void OnDriverNotification(std::uint32_t code, std::uint64_t value) {
    ModuleState::Instance().OnDriverNotification(code, value);
}

// ---- module open and close ----------------------------------------------------------------------------------

DeviceControlResult ModuleState::OpenModule(HINSTANCE instance, const TransportLoader& load) {
    os::LockGuard guard(moduleLock_);
    if (openFlag_) return kAlreadyOpen;
    if (!parts_.Open(instance, load)) return kTransportMissing;
    session_.Destroy();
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
        const bool held = ControlLockRef().EnterFor(controlWaitMs_);
        CloseCameraSession();
        if (held) ControlLockRef().Leave();
    }
    parts_.Release();
    openFlag_ = 0;
    return 0;
}

// ---- camera session ---------------------------------------------------------------------------------------

SessionEnvironment ModuleState::MakeSessionEnvironment() {
    SessionEnvironment env;
    env.driver = &Driver();
    env.eventLock = &EventLock();
    env.transactionLock = &TransactionLock();
    env.sharedCounter = &SharedSessionCounter();
    env.transfers = transfers_;
    env.notify = &ov::camlet::OnDriverNotification;
    env.pause = retryPause_;
    return env;
}

DeviceControlResult ModuleState::OpenCameraSession(std::int32_t deviceIndex) {
    // A second open would orphan the first session's transport device and count (the device object
    // opens again, without a close, after the camera cut a session).
    if (session_) CloseCameraSession();
    if (!session_.Create(MakeSessionEnvironment())) return kSessionOutOfMemory;
    const DeviceControlResult r = session_->Open(deviceIndex);
    if (!Succeeded(r)) {
        session_.Destroy();
        Watcher().RequestEnumerationRun();
        return r;
    }
    if (transfers_) transfers_->Start(kOvDevCtrlSessionHandle);  // the session works without read-ahead
    return r;
}

void ModuleState::CloseCameraSession() {
    if (!session_) return;
    if (transfers_) transfers_->Stop();
    session_->Close();
    session_.Destroy();
    Watcher().RequestEnumerationRun();
}

CameraSession* ModuleState::Session(std::int32_t sessionHandle) {
    return session_.ForHandle(sessionHandle);
}

void ModuleState::OnDriverNotification(std::uint32_t code, std::uint64_t value) {
    session_.OnDriverNotification(code, value);
}

}  // namespace ov::camlet
