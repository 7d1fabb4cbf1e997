#pragma once
// The module-wide state of Camlet's device stack behind its OvDevCtrlEntry (device/session/
// ModuleStateCore.h) with what only Camlet keeps: the control lock's time limit, a session opened again
// closes the first and the transfer queue started and stopped with the session. One per loaded module
// file: a process that loads both modules has two device stacks that share nothing.
#include "device/curlew/session/CameraSession.h"
#include "device/curlew/session/CommandWaits.h"
#include "device/curlew/ResultWords.h"
#include "device/curlew/CurlewDevices.h"
#include "device/curlew/SessionCounter.h"
#include "device/curlew/session/TransferQueuePort.h"
#include "device/session/ModuleStateCore.h"
#include <cstdint>

namespace ov::curlew {

class ModuleState;

struct CurlewFamily {
    using Session = CameraSession;
    using Environment = SessionEnvironment;
    using TransferPort = TransferQueuePort;
    using Waits = CommandWaits;
    static const device::DeviceFamily& Devices() { return CurlewDevices(); }
    // Shared by every process that loads Camlet: commands 2 and above of all of them run one at a time.
    static constexpr char kControlMutexName[] = "CURLEW_DC_CTRL";
    // Any process may hold a mutex of that name, and a host must not hang on one that is never released.
    static constexpr std::uint32_t kControlWaitMs = 30000;
    static constexpr const device::EntryWords& kEntryWords = ::ov::curlew::kEntryWords;
    static constexpr auto kSessionCounter = &SharedSessionCounter;
    static constexpr OvDriverNotificationProc kNotify = &device::NotifyModuleState<ModuleState>;
};

class ModuleState : public device::ModuleStateCore<CurlewFamily> {
public:
    // The one instance of this module file in this process.
    static ModuleState& Instance() { return device::ModuleStateInstance<ModuleState>(); }

    // ---- the camera session (commands 3 and 4) ----
    // Creates the session and opens it on the device index; starts the transfer queue on success. A
    // failure destroys it again and asks for a device-list run. A session still open is closed first.
    DeviceControlResult OpenCameraSession(std::int32_t deviceIndex);
    // Stops the transfer queue, closes and destroys the session and asks for a device-list run (one that
    // does not count towards the run limit).
    void CloseCameraSession();


private:
    // As command 4 would: its read-ahead thread stopped, the camera handed back when it was the last
    // session of all, the count of all processes kept right. The module goes away whatever happens: a
    // control lock held elsewhere too long does not stop that.
    void CloseSessionAtModuleClose() override;
};

}  // namespace ov::curlew
