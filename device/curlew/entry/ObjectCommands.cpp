// Commands 7 and 8 of Camlet's OvDevCtrlEntry.
#include "device/curlew/entry/DevCtrlCommands.h"
#include "device/curlew/session/ModuleState.h"
#include "device/curlew/transfer/ModuleTransfers.h"

namespace ov::curlew {

// Both handlers give a shared device template the module's transfer queue, the direct-handle test
// and a lambda that reads from the camera, its context built from the record's session.
DeviceControlResult ObjectInfoCommand(ModuleState& state, void* record) {
    return device::ObjectInfoCommandOf<TransferQueuePort, ObjectInfoRecord>(
        state.TransferQueue(), record, &IsDirectHandle, kObjectInfoNoSession,
        [&](ObjectInfoRecord& r) { return ReadObjectInfo(ReadContext(state, r.session), r); });
}

// The member pointer tells the template which field of the record carries the data.
DeviceControlResult ObjectDataCommand(ModuleState& state, void* record) {
    return device::ObjectDataCommandOf(
        state.TransferQueue(), record, &IsDirectHandle, kQueuedObjectDataTypes,
        {kObjectDataNoSession, kQueuedObjectReadThrough}, &ObjectDataRecord::data,
        [&](ObjectDataRecord& r) { return ReadObjectData(ReadContext(state, r.session), r); });
}

}  // namespace ov::curlew
