/*
 * Exposes one camera property as a read-only number that starts at 0 and is replaced by each
 * successful ReadFromDevice; a failed read copies the device error and leaves the held value
 * alone.
 */
#include "framework/objectcaps/liveview/COvCapLiveViewProhibit.h"

namespace ov {

bool COvCapLiveViewProhibit::Initialize() {
    if (!binding_.Bind(*this, LinkDeviceControl())) return false;
    SetCurrent(0);
    SetDefault(0);
    SetDescription(CapabilityDescription{kOvCapId_LiveViewProhibit, 4, kOvTARNCapOperation_Get, 23310});
    return true;
}

bool COvCapLiveViewProhibit::ReadFromDevice() {
    DeviceValueRecord record = binding_.Request();
    if (!binding_.Call(WrapperPosition::GetLiveViewProhibit, &record)) return binding_.CopyDeviceError(*this);
    SetCurrent(static_cast<u32>(record.value.current));
    return true;
}

}  // namespace ov
