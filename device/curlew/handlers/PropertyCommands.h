#pragma once
// Commands 10 (a camera property read or written in the module's numbering) and 5 (the camera's
// pending events turned into session events, one handed back per call) of Camlet's OvDevCtrlEntry.
#include "device/curlew/ResultWords.h"
#include "device/curlew/property/PropertyRecords.h"
#include <cstdint>

namespace ov::curlew {

class CameraSession;
class ModuleState;

// How often 0x940C (the camera keeps a RAW companion) is tried while the camera answers busy: the poll
// holds the event lock and the control mutex of every process meanwhile (about 5 s with its pauses).
inline constexpr int kKeepRawCompanionAttempts = 50;

// Command 10 on the session of the record's handle (null: none).
DeviceControlResult AccessDeviceProperty(CameraSession* session, PropertyRequestRecord& record);
// Command 5.
DeviceControlResult PollEvents(ModuleState& state, EventPollRecord& record);

// The row handlers.
DeviceControlResult DevicePropertyCommand(ModuleState& state, void* record);
DeviceControlResult PollEventsCommand(ModuleState& state, void* record);

}  // namespace ov::curlew
