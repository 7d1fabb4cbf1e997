#pragma once
// OvDevCtrlEntry command 6: one of 35 camera commands, with the camera's readiness asked first where
// needed and the camera polled every 100 ms while it answers busy, the calling thread's paint, close
// and quit messages kept flowing meanwhile.
#include "device/plover/ResultWords.h"
#include "device/plover/session/CommandWaits.h"
#include "device/plover/records/DevCtrlRecords.h"
#include "device/plover/transfer/ObjectReads.h"
#include <cstdint>

namespace ov::device {

class CameraSession;
class ModuleState;
class TransferQueue;

inline constexpr DeviceControlResult kCommandNoSession =
    MakeDeviceControlResult(kOvDcClass_BadRequest, kOvDcUnit_Handlers, 0x390);
inline constexpr DeviceControlResult kCommandUnknownSubCode =
    MakeDeviceControlResult(kOvDcClass_BadRequest, kOvDcUnit_Handlers, 0x4D6);
inline constexpr DeviceControlResult kDeleteInfoUnreadable =
    MakeDeviceControlResult(kOvDcClass_BadRequest, kOvDcUnit_Handlers, 0x414);
inline constexpr DeviceControlResult kPreCaptureRefused =
    MakeDeviceControlResult(kOvDcClass_CapturePrepRefused, kOvDcUnit_Handlers, 0x505);
inline constexpr DeviceControlResult kCaptureBusy =
    MakeDeviceControlResult(kOvDcClass_NotPossibleNow, kOvDcUnit_Handlers, 0x512);
inline constexpr DeviceControlResult kPollLimitReached =
    MakeDeviceControlResult(kOvDcClass_CommFailure, kOvDcUnit_Handlers, 0x5FC);
inline constexpr DeviceControlResult kLiveViewStartTimedOut = ClassWord(kOvDcClass_Busy);
inline constexpr DeviceControlResult kPreCaptureEnded07 =
    MakeDeviceControlResult(kOvDcClass_CapturePrepRefused, kOvDcUnit_Handlers, 0x602);

// Removes every waiting message of the calling thread and dispatches only paint, close and quit.
void PumpPaintCloseQuit();

struct CameraCommandContext {
    CameraSession* session = nullptr;  // the session of the record's handle
    TransferQueue* queue = nullptr;    // none while no queue runs
    ObjectReadContext objects;         // object information for deletions
    CommandWaits timing;
};

DeviceControlResult ExecuteCameraCommand(const CameraCommandContext& context, const CameraCommandRecord& record);

// The row handler of command 6.
DeviceControlResult CameraCommand(ModuleState& layer, void* record);

}  // namespace ov::device
