/*
 * Ties a transfer queue to a module state for as long as one object lives, and looks the session
 * up anew for every read-through.
 */
#include "device/curlew/transfer/ModuleTransfers.h"
#include "device/curlew/session/ModuleState.h"

namespace ov::curlew {

ObjectReadContext ReadContext(ModuleState& state, std::int32_t sessionHandle) {
    return {state.Session(sessionHandle), &state.Driver()};
}

DeviceControlResult ModuleTransfers::Source::ReadThrough(const device::TransferRequest& request) {
    CameraSession* session = state_.Session(kOvDevCtrlSessionHandle);
    return session ? ReadObjectInChunks(*session, request) : ObjectTransferHooks::kNoObjectReads;
}

ModuleTransfers::ModuleTransfers(ModuleState& state, TransferQueue::Pause pause)
    : state_(state), source_(state), queue_(source_, pause) {
    state_.SetTransferQueue(&queue_);
}

ModuleTransfers::~ModuleTransfers() {
    // Stopped first, so that the state drops its pointer only after the thread has ended.
    queue_.Stop();
    state_.SetTransferQueue(nullptr);
}

}  // namespace ov::curlew
