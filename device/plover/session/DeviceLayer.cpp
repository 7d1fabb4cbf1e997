#include "device/plover/session/DeviceLayer.h"

namespace ov::device {

DeviceLayer& DeviceLayer::Instance() {
    static DeviceLayer* layer = new DeviceLayer();
    return *layer;
}

void OnDriverNotification(std::uint32_t code, std::uint64_t value) {
    DeviceLayer::Instance().OnDriverNotification(code, value);
}

void DeviceLayer::CloseSessionAtModuleClose() {
    os::LockGuard control(ControlLockRef());
    session_->Close(false);
    session_.Destroy();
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

}  // namespace ov::device
