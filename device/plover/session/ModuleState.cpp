#include "device/plover/session/ModuleState.h"

namespace ov::device {

void ModuleState::CloseSessionAtModuleClose() {
    os::LockGuard control(ControlLockRef());
    session_->Close(false);
    session_.Destroy();
}

DeviceControlResult ModuleState::OpenCameraSession(std::int32_t deviceIndex, bool noTransfer) {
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

DeviceControlResult ModuleState::CloseCameraSession(bool keep) {
    if (!session_) return 0;
    session_->Close(keep);
    session_.Destroy();
    Watcher().RequestEnumerationRun();
    return 0;
}

}  // namespace ov::device
