// Camlet's device control: camera events into module events.
#include "camlet/devicecontrol/COvRM5DeviceControl.h"
#include "contracts/ErrorKinds.h"
#include "devicecontrol/SourceLinks.h"

namespace ov::camlet {

// Only a source without an event procedure object goes through Fail here; a null source returns
// false at once.
bool COvRM5DeviceControl::HasEventProc(i32 deviceId) {
    IOvUnknown* source = EventSource(deviceId);
    if (source == nullptr) return false;
    OvRef<IOvEventProc> proc = EventProcOf(source);
    if (!proc) return Fail(kOvErrorKind_NoEventProc, __LINE__);
    return proc->IsInstalled();
}

// Unlike HasEventProc, this does not ask IsInstalled, so true means only that Fire was called.
bool COvRM5DeviceControl::NotifySource(i32 deviceId, u32 event, u64 data) {
    IOvUnknown* source = EventSource(deviceId);
    if (source == nullptr) return false;
    OvRef<IOvEventProc> proc = EventProcOf(source);
    if (!proc) return Fail(kOvErrorKind_NoEventProc, __LINE__);
    // The host's answer is its own business.
    proc->Fire(event, data);
    return true;
}

// True for every device id, without looking the device up.
bool COvRM5DeviceControl::CheckEvent(i32) { return true; }
bool COvRM5DeviceControl::PollDevice(i32) { return true; }

}  // namespace ov::camlet
