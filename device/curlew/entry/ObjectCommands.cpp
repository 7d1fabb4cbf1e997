// Command 7 of Camlet's OvDevCtrlEntry, and command 8's direct reads.
#include "device/curlew/entry/DevCtrlCommands.h"
#include "device/curlew/session/ModuleState.h"
#include "device/curlew/transfer/ModuleTransfers.h"

namespace ov::curlew {

DeviceControlResult ObjectInfoCommand(ModuleState& state, void* record) {
    return device::ObjectInfoCommandOf<TransferQueuePort, ObjectInfoRecord>(
        state.TransferQueue(), record, &IsDirectHandle, kObjectInfoNoSession, kInfoNotHead,
        [&](ObjectInfoRecord& r) { return ReadObjectInfo(ReadContext(state, r.session), r); });
}

DeviceControlResult ReadObjectDataCommand(ModuleState& state, ObjectDataRecord& record) {
    return ReadObjectData(ReadContext(state, record.session), record);
}

}  // namespace ov::curlew
