// Camlet's instance of the device control's core, and the state its instances share.
#include "devicecontrol/curlew/CurlewControl.h"

#include "devicecontrol/DeviceControlCoreBodies.h"
#include "devicecontrol/curlew/COvRM5DeviceControl.h"

namespace ov::curlew {

DeviceControlState& SharedDeviceControlState() {
    static DeviceControlState state;
    return state;
}

ov::DeviceControlState<CurlewControl>& CurlewControl::State() { return SharedDeviceControlState(); }

void BindDeviceEntry(OvDevCtrlEntryProc entry) { SharedDeviceControlState().maker = entry; }

void ClearDeviceRegistries() { ClearRegistries(SharedDeviceControlState()); }

// The request's object, data type, offset, size and buffer (and the vendor read's parameter).
bool CurlewControl::ReadData(COvCamletDevice& device, DataReadRequest& request) {
    DeviceValueRecord record{};
    record.deviceId = static_cast<std::int32_t>(request.sourceId);
    record.objectHandle = request.objectHandle;
    record.dataType = request.requestType;
    record.offset = request.offset;
    record.p3 = request.lastChunk;
    record.length = request.size;
    record.data = request.buffer;
    const bool ok = device.ReadObjectData(record);
    request.size = record.length;
    return ok;
}

}  // namespace ov::curlew

namespace ov {
template class DeviceControlCore<curlew::CurlewControl>;
}  // namespace ov
