/*
 * Links the session commands and the event poll to the transfer queue, and deletes or drains
 * single announced objects on the session passed in. Calls that queue or hold an object go to the
 * port kept by the module state and do nothing when there is none. Delete and drain first build a
 * request of their own from the camera's object information.
 */
#include "device/plover/handlers/SessionTransfers.h"
#include "contracts/PtpCodes.h"
#include "device/plover/session/CameraSession.h"
#include "device/plover/session/ModuleState.h"
#include "device/plover/OperationTable.h"
#include "device/plover/transfer/TransferCommands.h"

namespace ov::device {

namespace {

using ptp::op::kDeleteImage;

// A request for an announced object, marked queued, with its size and name from the camera.
bool AnnouncedRequest(ModuleState& layer, std::uint32_t handle, TransferRequest& r) {
    r = InitTransferRequest(handle);
    r.queued = true;
    return FillTransferInfo(layer, kOvDevCtrlSessionHandle, r);
}

}  // namespace

DeviceControlResult StartSessionTransfers(ModuleState& layer) {
    return StartTransferQueue(layer, kOvDevCtrlSessionHandle);
}
void StopSessionTransfers(ModuleState& layer) { StopTransferQueue(layer); }

void StopTransfersOfOpenSession(ModuleState& layer) {
    os::LockGuard module(layer.ModuleLock());
    if (!layer.IsOpen() || !layer.Session()) return;
    // The module lock is already held here; code that takes these two locks in the opposite order
    // could deadlock with this.
    os::LockGuard control(layer.ControlLockRef());
    // Checked again because the session may have gone while this call waited for the control lock.
    if (layer.Session()) StopSessionTransfers(layer);
}

void QueueAnnouncedObject(ModuleState& layer, std::uint32_t handle) {
    if (TransferQueuePort* queue = layer.TransferQueue()) queue->EnqueueAndSchedule(handle);
}

void HoldObjectForHost(ModuleState& layer, std::uint32_t handle) {
    if (TransferQueuePort* queue = layer.TransferQueue()) queue->WaitForHost(handle);
}

bool DeleteAnnouncedObject(ModuleState& layer, CameraSession& session, std::uint32_t handle,
                           DeviceControlResult& result) {
    TransferRequest r;
    // The size is fetched before the delete is sent, since a busy answer needs it for the drain.
    if (!AnnouncedRequest(layer, handle, r)) return false;
    PtpTransaction t;
    t.code = kDeleteImage;
    t.params[0] = handle;
    result = session.Transact(t);
    // After a busy answer the drain's word replaces the delete's, and the delete is not sent
    // again. Any other word, a failure included, stays in result, and the return value is still
    // true.
    if (IsBusy(result)) result = ReadObjectInChunks(session, r);
    return true;
}

DeviceControlResult DrainAnnouncedObject(ModuleState& layer, CameraSession& session, std::uint32_t handle) {
    TransferRequest r;
    AnnouncedRequest(layer, handle, r);  // without its size there is nothing to read
    return ReadObjectInChunks(session, r);
}

}  // namespace ov::device
