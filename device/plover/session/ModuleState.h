#pragma once
// The process-wide state of CamletB's device layer behind OvDevCtrlEntry (device/session/ModuleStateCore.h)
// with what only CamletB keeps: one session per process and the failed-open count.
#include "device/plover/session/CameraSession.h"
#include "device/plover/ResultWords.h"
#include "device/plover/SessionCounter.h"
#include "device/plover/session/TransferQueuePort.h"
#include "device/plover/session/CommandWaits.h"
#include "device/session/ModuleStateCore.h"
#include <cstdint>

namespace ov::device {

class ModuleState;

struct PloverFamily {
    using Session = CameraSession;
    using Environment = SessionEnvironment;
    using TransferPort = TransferQueuePort;
    using Waits = CommandWaits;
    static const DeviceFamily& Devices() { return PloverDevices(); }
    static constexpr char kControlMutexName[] = "PLOVER_DC_CTRL";
    static constexpr std::uint32_t kControlWaitMs = 0;  // commands wait for the control lock as long as it takes
    static constexpr const device::EntryWords& kEntryWords = ::ov::device::kEntryWords;
    static constexpr auto kSessionCounter = &SharedSessionCounter;
    static constexpr OvDriverNotificationProc kNotify = &device::NotifyModuleState<ModuleState>;
};

class ModuleState : public ModuleStateCore<PloverFamily> {
public:
    // The one instance of this process.
    static ModuleState& Instance() { return ModuleStateInstance<ModuleState>(); }

    // ---- camera session ----
    // Creates the session and opens it on the device index. A failure destroys it again and counts one
    // enumeration run per series of failed opens; a success ends the series.
    DeviceControlResult OpenCameraSession(std::int32_t deviceIndex, bool noTransfer);
    // Closes the session (the last one of all processes hands the camera back unless keep), destroys it
    // and counts one enumeration run.
    DeviceControlResult CloseCameraSession(bool keep);
    std::uint32_t FailedOpenCount() const { return failedOpens_; }


private:
    void OnModuleOpen() override { failedOpens_ = 0; }
    // As the close-session command would, so the camera is handed back when it was the last one and the
    // system-wide count stays right.
    void CloseSessionAtModuleClose() override;

    std::uint32_t failedOpens_ = 0;
};

}  // namespace ov::device
