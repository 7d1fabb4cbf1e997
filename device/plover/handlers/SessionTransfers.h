#pragma once
// The transfer queue as the session commands and the event poll reach it.
#include "device/plover/ResultWords.h"
#include <cstdint>

namespace ov::device {

class CameraSession;
class ModuleState;

// Starts the read-ahead for session handle 1; stops it.
DeviceControlResult StartSessionTransfers(ModuleState& layer);
void StopSessionTransfers(ModuleState& layer);
// The module's close with a session still open: stops the read-ahead under the module and control locks.
void StopTransfersOfOpenSession(ModuleState& layer);

// Appends a request for the new object, marks it queued and wakes the transfer thread.
void QueueAnnouncedObject(ModuleState& layer, std::uint32_t handle);
// A new object the camera holds in its memory: its data wait for the host to open it (its request may
// come later, when the object was deferred).
void HoldObjectForHost(ModuleState& layer, std::uint32_t handle);

// An object the host asked to delete before the camera announced it: a queued request with its size and
// name, DeleteImage, and the object drained when the deletion is answered busy. False when the object's
// information could not be read (nothing was sent); otherwise `result` holds the delete's or the drain's word.
bool DeleteAnnouncedObject(ModuleState& layer, CameraSession& session, std::uint32_t handle,
                           DeviceControlResult& result);

// Reads an announced object to its end and throws it away (after a busy TransferRawCompanion).
DeviceControlResult DrainAnnouncedObject(ModuleState& layer, CameraSession& session, std::uint32_t handle);

}  // namespace ov::device
