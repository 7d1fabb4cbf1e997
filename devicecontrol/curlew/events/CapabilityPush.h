#pragma once
// The value of a camera report (an allowed-values change) pushed into the capability it names: converted
// to the module's numbering by the capability, then handed to the first value interface the capability
// answers. A Boolean takes it as on only at 1 and its answer does not count; an integer or a real that
// refuses it answers false, with the reason on the capability's own carrier.
#include "base/OvTypes.h"
#include "framework/interfaces/IOvUnknown.h"

namespace ov::curlew::events {

bool PushCameraValue(IOvUnknown* capability, u32 capabilityId, i32 cameraValue);

}  // namespace ov::curlew::events
