/*
 * Session-level transfer control for a device layer: stopping transfers under its locks, handing
 * announced object handles to a queue, and deleting an object by a PTP transaction on the session.
 */
#include "device/handlers/SessionTransfers.h"
#include "device/CameraSession.h"
#include "device/DeviceLayer.h"
#include "device/OperationTable.h"

namespace ov::device {

namespace {

constexpr std::uint16_t kDeleteObject = 0x90C3;

}  // namespace

// TRANSFER-QUEUE: the read-ahead queue is not part of the layer yet; starting and stopping it are
// completed with it.
DeviceControlResult StartSessionTransfers(DeviceLayer&) { return 0; }
void StopSessionTransfers(DeviceLayer&) {}

// Takes the module lock before the control lock; with no open session it returns without touching
// the control lock.
void StopTransfersOfOpenSession(DeviceLayer& layer) {
    os::LockGuard module(layer.ModuleLock());
    if (!layer.IsOpen() || !layer.Session()) return;
    ControlLock& control = layer.ControlLockRef();
    control.Enter();
    // Looked up again, since the session may have gone while this thread waited for the control
    // lock.
    if (layer.Session()) StopSessionTransfers(layer);
    control.Leave();
}

void QueueAnnouncedObject(DeviceLayer& layer, std::uint32_t handle) {
    // With no queue attached the handle is dropped silently.
    if (TransferQueueHooks* queue = layer.TransferQueue()) queue->EnqueueAndSchedule(handle);
}

// The return value is always true; success or failure of the transaction is in result.
bool DeleteAnnouncedObject(DeviceLayer&, CameraSession& session, std::uint32_t handle, DeviceControlResult& result) {
    PtpTransaction t;
    t.code = kDeleteObject;
    t.params[0] = handle;
    result = session.Transact(t);
    return true;
}

DeviceControlResult DrainAnnouncedObject(DeviceLayer&, CameraSession&, std::uint32_t) { return 0; }

}  // namespace ov::device
