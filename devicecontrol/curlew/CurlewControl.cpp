// Camlet's instance of the device control's core, and the state its instances share.
#include "devicecontrol/curlew/CurlewControl.h"

#include "devicecontrol/DeviceControlCoreBodies.h"

namespace ov::camlet {

DeviceControlState& SharedDeviceControlState() {
    static DeviceControlState state;
    return state;
}

ov::DeviceControlState<CurlewControl>& CurlewControl::State() { return SharedDeviceControlState(); }

void BindDeviceEntry(OvDevCtrlEntryProc entry) { SharedDeviceControlState().maker = entry; }

void ClearDeviceRegistries() { ClearRegistries(SharedDeviceControlState()); }

}  // namespace ov::camlet

namespace ov {
template class DeviceControlCore<camlet::CurlewControl>;
}  // namespace ov
