// Camlet's device control: the module events that the device object queued, walked by the shared dispatch
// on Camlet's event table, become what the module must do (object cache, the source's children, values
// pushed into capabilities) and the host's events.
#include "devicecontrol/curlew/COvRM5DeviceControl.h"
#include "devicecontrol/curlew/convert/ValueFields.h"
#include "contracts/CapabilityIds.h"
#include "contracts/ErrorKinds.h"
#include "devicecontrol/HostEvents.h"
#include "devicecontrol/events/EventDispatch.h"
#include "devicecontrol/curlew/events/CapabilityPush.h"
#include "devicecontrol/curlew/events/EventTables.h"
#include "devicecontrol/SourceLinks.h"
#include "framework/interfaces/IOvCapabilityManager.h"
#include "framework/interfaces/IOvChildManager.h"
#include "framework/interfaces/IOvTransValues.h"
#include "framework/interfaces/InterfaceIds.h"

namespace ov::curlew {

using events::EventAction;
using ov::events::EventDispatch;

bool COvRM5DeviceControl::DispatchEventRecord(i32 deviceId, const ModuleEventRecord& record) {
    return EventDispatch::Dispatch(*this, events::EventRows(), deviceId, record.event, record.p1, record.p2);
}

bool COvRM5DeviceControl::RunOwnAction(i32 deviceId, const events::EventRow& row, i32 p1, i32 p2) {
    switch (row.action) {
    case EventAction::PropertyChanged:
        return OnPropertyChanged(deviceId, static_cast<u32>(p1), p2);
    case EventAction::CapabilityChanged:
        return OnCapabilityChanged(deviceId, static_cast<u32>(p1), p2);
    default:
        return false;  // the shared actions run in the shared dispatch
    }
}

bool COvRM5DeviceControl::DispatchPolledEvent(i32 deviceId, i32 event, i32 p1, i32 p2) {
    const events::EventRow* row = ov::events::FindEventRow(events::EventRows(), event);
    if (row != nullptr && EventDispatch::Run(*this, deviceId, *row, p1, p2)) return true;
    // The event stays the reason when no handler takes it (a device error pushed as an event among them).
    error_.Set(static_cast<u32>(event), static_cast<u32>(p1), static_cast<u32>(p2));
    return false;
}

bool COvRM5DeviceControl::HoldsPicture(i32 event, u32 handle) {
    return EventDispatch::HoldsPicture(*this, events::EventRows(), event, handle);
}

IOvUnknown* COvRM5DeviceControl::SourceCapabilities(i32 deviceId, OvRef<IOvCapabilityManager>& manager) {
    IOvUnknown* source = EventSource(deviceId);
    if (source == nullptr) return nullptr;
    manager = QueryRef<IOvCapabilityManager>(source, kOvIID_CapabilityManager);
    if (!manager) Fail(kOvErrorKind_Unexpected, __LINE__);
    return manager ? source : nullptr;
}

bool COvRM5DeviceControl::OnPropertyChanged(i32 deviceId, u32 capability, i32) {
    OvRef<IOvCapabilityManager> manager;
    if (SourceCapabilities(deviceId, manager) == nullptr) return false;
    if (events::IsSilentCapability(capability, false)) return true;
    return NotifySource(deviceId, ov::events::kModuleEventValueChanged, capability);
}

bool COvRM5DeviceControl::OnCapabilityChanged(i32 deviceId, u32 capability, i32 value) {
    OvRef<IOvCapabilityManager> manager;
    if (SourceCapabilities(deviceId, manager) == nullptr) return false;
    IOvUnknown* target = manager->Find(capability);
    if (target == nullptr) return Fail(kOvErrorKind_Unexpected, __LINE__);
    if (!events::PushCameraValue(target, capability, value)) {
        error_.CopyFrom(target);
        return false;
    }
    if (events::IsSilentCapability(capability, true)) return true;
    return NotifySource(deviceId, ov::events::kModuleEventCapabilityChanged, capability);
}

namespace events {

bool PushCameraValue(IOvUnknown* capability, u32 capabilityId, i32 cameraValue) {
    const i32 moduleValue =
        convert::Convert(convert::ConversionForCapability(capabilityId), cameraValue, convert::Direction::ToModule);
    if (OvRef<IOvTransBoolean> flag = QueryRef<IOvTransBoolean>(capability, kOvIID_TransBoolean)) {
        flag->SetValue(moduleValue == 1);  // on only at 1, as the generic flags read it; its answer is not the event's
        return true;
    }
    if (OvRef<IOvTransInteger> integer = QueryRef<IOvTransInteger>(capability, kOvIID_TransInteger))
        return integer->SetValue(moduleValue);
    if (OvRef<IOvTransFloat> number = QueryRef<IOvTransFloat>(capability, kOvIID_TransFloat))
        return number->UpdateFromDevice(moduleValue);
    return true;  // a capability without a value interface gets no value
}

}  // namespace events

}  // namespace ov::curlew
