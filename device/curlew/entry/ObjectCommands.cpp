// Command 7 of Camlet's OvDevCtrlEntry, and command 8's direct reads.
#include "device/curlew/entry/DevCtrlCommands.h"
#include "device/curlew/session/ModuleState.h"
#include "device/curlew/transfer/ModuleTransfers.h"

namespace ov::curlew {

DeviceControlResult ObjectInfoCommand(ModuleState& state, void* record) {
    if (!record) return kObjectInfoNoSession;
    auto& r = *static_cast<ObjectInfoRecord*>(record);
    if (IsDirectHandle(r.handle)) return ReadObjectInfo(ReadContext(state, r.session), r);
    // Without a transfer queue no object is queued.
    TransferQueuePort* queue = state.TransferQueue();
    return queue ? queue->GetQueuedObjectInfo(r) : kInfoNotHead;
}

DeviceControlResult ReadObjectDataCommand(ModuleState& state, ObjectDataRecord& record) {
    return ReadObjectData(ReadContext(state, record.session), record);
}

}  // namespace ov::curlew
