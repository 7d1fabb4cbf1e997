#include "device/curlew/session/ModuleState.h"

namespace ov::curlew {

void ModuleState::CloseSessionAtModuleClose() {
    const bool held = ControlLockRef().EnterFor(ControlWait());
    CloseCameraSession();
    if (held) ControlLockRef().Leave();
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

}  // namespace ov::curlew
