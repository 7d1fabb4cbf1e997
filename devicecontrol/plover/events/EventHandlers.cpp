// What each camera event does on the source: new camera objects cached and announced, changed
// values pushed into the source's capabilities (the relayed events go by the shared relay).
#include <cmath>

#include "contracts/ErrorKinds.h"
#include "devicecontrol/plover/COvRM5DeviceControl.h"
#include "devicecontrol/plover/events/EventTables.h"
#include "framework/interfaces/IOvCapabilityManager.h"
#include "framework/interfaces/IOvChildManager.h"
#include "framework/interfaces/IOvTransGeneric.h"
#include "framework/interfaces/IOvTransValues.h"
#include "framework/interfaces/InterfaceIds.h"

namespace ov {

IOvUnknown* COvRM5DeviceControl::SourceCapability(IOvUnknown* source, u32 capability) {
    OvRef<IOvCapabilityManager> manager = QueryRef<IOvCapabilityManager>(source, kOvIID_CapabilityManager);
    IOvUnknown* found = manager ? manager->Find(capability) : nullptr;
    if (found == nullptr) Fail(kOvErrorKind_Unexpected, __LINE__);
    return found;
}

bool COvRM5DeviceControl::OnCapabilityChanged(i32 deviceId, u32 capability) {
    IOvUnknown* source = EventSource(deviceId);
    if (source == nullptr) return false;
    if (!QueryRef<IOvCapabilityManager>(source, kOvIID_CapabilityManager))
        return Fail(kOvErrorKind_Unexpected, __LINE__);
    return NotifySource(deviceId, events::kModuleEventCapabilityChanged, capability);
}

bool COvRM5DeviceControl::OnMovieRecInCardChanged(i32 deviceId, i32 value) {
    ClearError();
    IOvUnknown* source = EventSource(deviceId);
    if (source == nullptr) return false;
    IOvUnknown* capability = SourceCapability(source, kOvCapId_MovRecInCardStatus);
    if (capability == nullptr) return false;
    OvRef<IOvTransInteger> integer = QueryRef<IOvTransInteger>(capability, kOvIID_TransInteger);
    if (integer && !integer->SetValue(value)) {
        error_.CopyFrom(capability);
        return false;
    }
    return true;
}

bool COvRM5DeviceControl::OnPropertyChanged(i32 deviceId, u32 c, i32 value) {
    IOvUnknown* source = EventSource(deviceId);
    if (source == nullptr) return false;
    // Only what the source registered is found; the event ends here for anything else.
    IOvUnknown* capability = SourceCapability(source, c);
    if (capability == nullptr) return false;

    const convert::ConversionId conversion = events::PushConversion(c);
    if (conversion != convert::ConversionId::None &&
        !convert::Convert(conversion, value, convert::Direction::ToModule, static_cast<u32>(modelFlags_)))
        return Fail(kOvErrorKind_BadValue, __LINE__);

    // The first value interface that the capability answers takes the value. A camera flag is on only
    // at 1, as the capabilities read it (2 is off).
    bool pushed = true;
    if (auto b = QueryRef<IOvTransBoolean>(capability, kOvIID_TransBoolean)) {
        pushed = b->SetValue(value == 1);
    } else if (auto bx = QueryRef<IOvTransBooleanEx>(capability, kOvIID_TransBooleanEx)) {
        pushed = bx->SetValue(value == 1);
    } else if (auto integer = QueryRef<IOvTransInteger>(capability, kOvIID_TransInteger)) {
        pushed = integer->SetValue(value);
    } else if (auto real = QueryRef<IOvTransFloat>(capability, kOvIID_TransFloat)) {
        if (c == kOvCapId_F0Manual) {
            // Held in tenths: the real value is the whole tens, and it announces nothing.
            if (real->SetValue(std::floor(value / 10.0))) return true;
            error_.CopyFrom(capability);
            return false;
        }
        pushed = real->UpdateFromDevice(value);
    } else if (auto block = QueryRef<IOvTransGenericEx>(capability, kOvIID_TransGenericEx)) {
        pushed = block->UpdateFromDevice();
    }
    if (!pushed) {
        error_.CopyFrom(capability);
        return false;
    }

    // Block capabilities that read themselves again, and the quiet ones, announce their own changes.
    if (events::IsQuietCapability(c) || QueryRef<IOvTransGenericEx>(capability, kOvIID_TransGenericEx)) return true;
    return NotifySource(deviceId, events::kModuleEventValueChanged, c);
}

}  // namespace ov
