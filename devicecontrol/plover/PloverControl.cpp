// CamletB's instance of the device control's core, and the state its instances share.
#include "devicecontrol/plover/PloverControl.h"

#include "devicecontrol/plover/COvRM5DeviceControl.h"
#include "devicecontrol/DeviceControlCoreBodies.h"

namespace ov {

PloverControlState& SharedDeviceControlState() {
    static PloverControlState state;
    return state;
}

PloverControlState& PloverControl::State() { return SharedDeviceControlState(); }

void ClearDeviceRegistries() { ClearRegistries(SharedDeviceControlState()); }

template class DeviceControlCore<PloverControl>;

}  // namespace ov
