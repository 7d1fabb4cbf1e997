// Camlet's device control: the module events that the device object queued become what the module
// must do (object cache, the source's children, values pushed into capabilities) and the host's events.
#include <algorithm>
#include <iterator>
#include <memory>
#include <new>

#include "devicecontrol/curlew/COvRM5DeviceControl.h"
#include "devicecontrol/curlew/convert/ValueFields.h"
#include "contracts/CapabilityIds.h"
#include "contracts/ErrorKinds.h"
#include "devicecontrol/HostEvents.h"
#include "devicecontrol/SourceLinks.h"
#include "framework/interfaces/IOvCapabilityManager.h"
#include "framework/interfaces/IOvChildManager.h"
#include "framework/interfaces/IOvTransValues.h"
#include "framework/interfaces/InterfaceIds.h"

namespace ov::curlew {

namespace {

// The device object's module events.
constexpr std::int32_t kEventObjectAdded = 96, kEventPropertyChanged = 98, kEventSessionAborted = 99,
                       kEventAllowedValuesChanged = 110, kEventDevice128 = 128, kEventVideoObjectAdded = 129,
                       kEventRecordingInterrupted = 130;
// The host's events of Camlet's own (the others are the module events both modules fire).
constexpr u32 kHostDevice128 = 264, kHostRecordingInterrupted = 266;

// Capabilities whose value changes (set A) and allowed-value changes (set B: A without the blinking
// status) the host is not told of.
constexpr u32 kSilentValueChanges[] = {
    kOvCapId_ExposureStatus, kOvCapId_CompressionLevel, kOvCapId_ShutterSpeed,    kOvCapId_Aperture,
    kOvCapId_FlexibleProgram, kOvCapId_WBMode,          kOvCapId_FocusAreaMode,   kOvCapId_InternalFlxMode,
    kOvCapId_AFMode,          kOvCapId_LiveViewStatus,  kOvCapId_ChangedImagetone, kOvCapId_AFModeAtLiveView,
    kOvCapId_BlinkingStatus,  kOvCapId_MovieWindNoiseReduction,
};

bool IsSilent(u32 capability, bool allowedValues) {
    if (allowedValues && capability == kOvCapId_BlinkingStatus) return false;
    return std::find(std::begin(kSilentValueChanges), std::end(kSilentValueChanges), capability) !=
           std::end(kSilentValueChanges);
}

}  // namespace

bool COvRM5DeviceControl::DispatchEventRecord(i32 deviceId, const ModuleEventRecord& record) {
    const i32 p1 = record.p1;
    switch (record.event) {
    case events::kEventNone:
        return ClearError();
    case kEventSessionAborted:
        return Fail(kOvErrorKind_DeviceRemoved, __LINE__);
    case kEventPropertyChanged:
    case kEventAllowedValuesChanged:
        if (p1 == 0) return true;
        break;
    default:
        break;
    }
    return RunEventHandler(deviceId, record.event, p1, record.p2);
}

bool COvRM5DeviceControl::RunEventHandler(i32 deviceId, i32 event, i32 p1, i32 p2) {
    switch (event) {
    case kEventObjectAdded:
        return OnObjectAdded(deviceId, static_cast<u32>(p2));
    case kEventPropertyChanged:
        return OnPropertyChanged(deviceId, static_cast<u32>(p1), p2);
    case kEventAllowedValuesChanged:
        return OnCapabilityChanged(deviceId, static_cast<u32>(p1), p2);
    case kEventDevice128:
        return OnDeviceEvent128(deviceId, p2);
    case kEventVideoObjectAdded:
        return OnVideoObjectAdded(deviceId, static_cast<u32>(p2));
    case kEventRecordingInterrupted:
        return OnRecordingInterrupted(deviceId, p2);
    default:
        return false;
    }
}

bool COvRM5DeviceControl::DispatchPolledEvent(i32 deviceId, i32 event, i32 p1, i32 p2) {
    if (RunEventHandler(deviceId, event, p1, p2)) return true;
    // The event stays the reason when no handler takes it (a device error pushed as an event among them).
    error_.Set(static_cast<u32>(event), static_cast<u32>(p1), static_cast<u32>(p2));
    return false;
}

bool COvRM5DeviceControl::HoldsPicture(i32 event, u32 handle) {
    return event == kEventObjectAdded && held_.HoldBehind(!cache_.empty(), handle);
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
    if (IsSilent(capability, false)) return true;
    return NotifySource(deviceId, events::kModuleEventValueChanged, capability);
}

bool COvRM5DeviceControl::OnCapabilityChanged(i32 deviceId, u32 capability, i32 value) {
    OvRef<IOvCapabilityManager> manager;
    if (SourceCapabilities(deviceId, manager) == nullptr) return false;
    IOvUnknown* target = manager->Find(capability);
    if (target == nullptr) return Fail(kOvErrorKind_Unexpected, __LINE__);
    const i32 moduleValue =
        convert::Convert(convert::ConversionForCapability(capability), value, convert::Direction::ToModule);
    if (OvRef<IOvTransBoolean> flag = QueryRef<IOvTransBoolean>(target, kOvIID_TransBoolean)) {
        flag->SetValue(moduleValue == 1);  // on only at 1, as the flags read it; its answer is not the event's
    } else if (OvRef<IOvTransInteger> integer = QueryRef<IOvTransInteger>(target, kOvIID_TransInteger)) {
        if (!integer->SetValue(moduleValue)) {
            error_.CopyFrom(target);
            return false;
        }
    } else if (OvRef<IOvTransFloat> number = QueryRef<IOvTransFloat>(target, kOvIID_TransFloat)) {
        if (!number->UpdateFromDevice(moduleValue)) {
            error_.CopyFrom(target);
            return false;
        }
    }
    if (IsSilent(capability, true)) return true;
    return NotifySource(deviceId, events::kModuleEventCapabilityChanged, capability);
}

bool COvRM5DeviceControl::RelayValue(i32 deviceId, u32 hostEvent, i32 value) {
    ClearError();
    if (EventSource(deviceId) == nullptr) return false;
    return NotifySource(deviceId, hostEvent, static_cast<u32>(value));
}

bool COvRM5DeviceControl::OnDeviceEvent128(i32 deviceId, i32 value) { return RelayValue(deviceId, kHostDevice128, value); }

bool COvRM5DeviceControl::OnRecordingInterrupted(i32 deviceId, i32 value) {
    return RelayValue(deviceId, kHostRecordingInterrupted, value);
}

}  // namespace ov::curlew
