#include "device/DeviceLayer.h"
#include "device/SharedSessionCounter.h"
#include <new>

namespace ov::device {

DeviceLayer& DeviceLayer::Instance() {
    static DeviceLayer* layer = new DeviceLayer();
    return *layer;
}

void OnDriverNotification(std::uint32_t code, std::uint64_t value) {
    DeviceLayer::Instance().OnDriverNotification(code, value);
}

// ---- module open and close ----------------------------------------------------------------------------------

DeviceControlResult DeviceLayer::OpenModule(HINSTANCE instance, const TransportLoader& load) {
    os::LockGuard guard(moduleLock_);
    if (openFlag_) return kAlreadyOpen;
    eventLock_.EnableCriticalSection();
    transactionLock_.EnableCriticalSection();
    controlLock_.EnableNamedMutex(kControlMutexName);

    if (!instance) {
        // The window class belongs to the module that holds this code.
        GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                           reinterpret_cast<LPCWSTR>(&ov::device::OnDriverNotification), &instance);
    }
    failedOpens_ = 0;
    watcher_.Init(instance);
    watcher_.Start();  // the layer works without it: no rescans, no suspend refusal
    watcher_.ScanForCameras(watcher_.ScanClass());

    if (!load || !load(driver_)) {
        // Nothing of a failed open stays behind: no watcher thread or window, no locks.
        ReleaseModuleParts();
        return kTransportMissing;
    }
    session_.reset();
    openFlag_ = 1;
    return 0;
}

DeviceControlResult DeviceLayer::CloseModule() {
    os::LockGuard guard(moduleLock_);
    if (!openFlag_) return kLayerNotOpen;
    if (session_) {
        // A session still open is closed as the close-session command would, so the camera is handed back
        // when it was the last one and the system-wide count stays right.
        os::LockGuard control(controlLock_);
        session_->Close(false);
        DestroySession();
    }
    driver_.UnloadDriver();
    ReleaseModuleParts();
    openFlag_ = 0;
    return 0;
}

void DeviceLayer::ReleaseModuleParts() {
    driver_.UnloadDriver();
    watcher_.Stop();
    eventLock_.Disable();
    transactionLock_.Disable();
    controlLock_.Disable();
}

// ---- camera session ---------------------------------------------------------------------------------------

SessionEnvironment DeviceLayer::MakeSessionEnvironment() {
    SessionEnvironment env;
    env.driver = &driver_;
    env.eventLock = &eventLock_;
    env.transactionLock = &transactionLock_;
    env.sharedCounter = &SharedSessionCounter();
    env.transfers = transfers_;
    env.notify = &ov::device::OnDriverNotification;
    env.pause = retryPause_;
    return env;
}

void DeviceLayer::DestroySession() {
    // Under the event lock, so a notification of the transport never meets a session being destroyed.
    os::LockGuard events(eventLock_);
    session_.reset();
}

DeviceControlResult DeviceLayer::OpenCameraSession(std::int32_t deviceIndex, bool noTransfer) {
    // One session per process: a second open would orphan the first one's transport session and count.
    if (session_) return kSessionAlreadyOpen;
    auto session = std::unique_ptr<CameraSession>(new (std::nothrow) CameraSession(MakeSessionEnvironment()));
    if (!session) return MakeDeviceControlResult(kOvDcClass_OutOfMemory, kOvDcUnit_Handlers, 0xB5);
    {
        os::LockGuard events(eventLock_);
        session_ = std::move(session);
    }
    DeviceControlResult r = session_->Open(deviceIndex, noTransfer);
    if (!Succeeded(r)) {
        DestroySession();
        if (failedOpens_ == 0) watcher_.CountEnumerationRun(true);
        ++failedOpens_;
        return r;
    }
    failedOpens_ = 0;
    return r;
}

DeviceControlResult DeviceLayer::CloseCameraSession(bool keep) {
    if (!session_) return 0;
    session_->Close(keep);
    DestroySession();
    watcher_.CountEnumerationRun(true);
    return 0;
}

CameraSession* DeviceLayer::Session(std::int32_t sessionHandle) {
    return sessionHandle == kOvDevCtrlSessionHandle ? session_.get() : nullptr;
}

void DeviceLayer::OnDriverNotification(std::uint32_t code, std::uint64_t value) {
    if (value == 0) return;
    os::LockGuard events(eventLock_);
    if (!session_) return;
    if (code == kOvDriverNotification_AbortSession) session_->Abort();
}

}  // namespace ov::device
