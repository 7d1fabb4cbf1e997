#include "device/plover/session/DeviceLayer.h"
#include "device/plover/SessionCounter.h"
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
    failedOpens_ = 0;
    if (!parts_.Open(instance, load)) return kTransportMissing;
    session_.Destroy();
    openFlag_ = 1;
    return 0;
}

DeviceControlResult DeviceLayer::CloseModule() {
    os::LockGuard guard(moduleLock_);
    if (!openFlag_) return kLayerNotOpen;
    if (session_) {
        // A session still open is closed as the close-session command would, so the camera is handed back
        // when it was the last one and the system-wide count stays right.
        os::LockGuard control(ControlLockRef());
        session_->Close(false);
        session_.Destroy();
    }
    parts_.Release();
    openFlag_ = 0;
    return 0;
}

// ---- camera session ---------------------------------------------------------------------------------------

SessionEnvironment DeviceLayer::MakeSessionEnvironment() {
    SessionEnvironment env;
    env.driver = &Driver();
    env.eventLock = &EventLock();
    env.transactionLock = &TransactionLock();
    env.sharedCounter = &SharedSessionCounter();
    env.transfers = transfers_;
    env.notify = &ov::device::OnDriverNotification;
    env.pause = retryPause_;
    return env;
}

DeviceControlResult DeviceLayer::OpenCameraSession(std::int32_t deviceIndex, bool noTransfer) {
    // One session per process: a second open would orphan the first one's transport session and count.
    if (session_) return kSessionAlreadyOpen;
    if (!session_.Create(MakeSessionEnvironment()))
        return MakeDeviceControlResult(kOvDcClass_OutOfMemory, kOvDcUnit_Handlers, 0xB5);
    DeviceControlResult r = session_->Open(deviceIndex, noTransfer);
    if (!Succeeded(r)) {
        session_.Destroy();
        // The next device list asks the transport again; a request, not a futile run, so that a
        // camera opened and closed many times between two lists is never left out of one.
        Watcher().RequestEnumerationRun();
        ++failedOpens_;
        return r;
    }
    failedOpens_ = 0;
    return r;
}

DeviceControlResult DeviceLayer::CloseCameraSession(bool keep) {
    if (!session_) return 0;
    session_->Close(keep);
    session_.Destroy();
    Watcher().RequestEnumerationRun();
    return 0;
}

CameraSession* DeviceLayer::Session(std::int32_t sessionHandle) {
    return session_.ForHandle(sessionHandle);
}

void DeviceLayer::OnDriverNotification(std::uint32_t code, std::uint64_t value) {
    session_.OnDriverNotification(code, value);
}

}  // namespace ov::device
