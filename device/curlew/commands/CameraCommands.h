#pragma once
// Command 6 of Camlet's OvDevCtrlEntry: a sub-code (0 to 13) turned into the camera's vendor
// operations, with the camera's readiness asked first where the camera needs it and the camera polled
// every 100 ms afterwards until it has finished; the camera-lock count; the deletion of an object from
// the camera's memory (with its RAW companion).
#include "device/curlew/commands/CameraCommandTable.h"
#include "device/curlew/records/CameraCommandRecords.h"
#include "device/curlew/session/CommandWaits.h"
#include "device/curlew/ResultWords.h"
#include <cstdint>

namespace ov::curlew {

class CameraSession;
class ModuleState;
class ObjectTransferHooks;

// The ready wait: further 0x90C8 attempts after a busy one, and the pause after each failing attempt.
inline constexpr int kReadyWaitAttempts = 18;
inline constexpr std::uint32_t kReadyWaitPauseMs = 40;

struct CameraCommandContext {
    CameraSession* session = nullptr;       // the session of the record's handle
    ObjectTransferHooks* objects = nullptr; // the transfer queue's, or the defaults without one
    CommandWaits waits;
};

DeviceControlResult ExecuteCameraCommand(const CameraCommandContext& context, const CameraCommandRecord& record);

// Operation 0x90C2 with the one parameter (1 takes the camera under control, 0 gives it back).
DeviceControlResult SetCameraLock(CameraSession& session, std::uint32_t on);

// The row handler.
DeviceControlResult CameraCommand(ModuleState& state, void* record);

}  // namespace ov::curlew
