#include "capabilities/curlew/exposure/MeteringAndPreCapture.h"

#include "capabilities/curlew/exposure/ExposureModes.h"
#include "capabilities/exposure/COvCapShutterSpeed.h"
#include "capabilities/skeleton/CameraStateBits.h"
#include "contracts/CapabilityIds.h"
#include "framework/capability/CapabilityEvents.h"
#include "framework/interfaces/InterfaceIds.h"

namespace ov::curlew {

namespace {

constexpr i32 kOn = 1;

}  // namespace

// --- Metering mode ---

bool COvCapMeteringMode::OnIDChanged(u32 capabilityId, u32 notify) {
    switch (capabilityId) {
    case kOvCapId_LockExposure:
    case kOvCapId_ExposureMode:
    case kOvCapId_LensInfo:
    case kOvCapId_LiveViewImageZoomRate:
    case kOvCapId_MovRecInCardStatus:
        break;
    default:
        return true;
    }
    PropertyLinks& links = Links();
    const CapabilityDescription before = Description();
    u32 operations = before.operations & ~kOvTARNCapOperation_Set;
    u32 visibility = before.visibility | kOvCapVisibility_ReadOnlyNow;
    if (links.SiblingValue(kOvCapId_LensInfo) != kOvLensStatus_NoLensData) {
        visibility &= ~kOvCapVisibility_ReadOnlyNow;
        const bool settable = IsSettingMode(links.SiblingValue(kOvCapId_ExposureMode)) &&
                              links.SiblingValue(kOvCapId_LockExposure) == 0 &&
                              links.SiblingValue(kOvCapId_MovRecInCardStatus) != kOn &&
                              links.SiblingValue(kOvCapId_LiveViewImageZoomRate) == 0;
        if (settable) operations |= kOvTARNCapOperation_Set;
    }
    SetOperations(operations);
    SetVisibility(visibility);
    if (notify == 0) return true;
    if (visibility != before.visibility) {
        FireEvent(kOvCapEvent_DescriptionChanged, CapabilityId());
    } else if (operations != before.operations) {
        FireEvent(kOvCapEvent_AvailabilityChanged, CapabilityId());
    }
    return true;
}

// --- Pre-capture ---

i32 COvCapPreCapture::QueryInterface(u32 iid, void** out) {
    if (iid == kOvIID_IDObserverSubject) return Answer(static_cast<IOvIDObserverSubject*>(&subject_), out);
    return COvPropertyCommand::QueryInterface(iid, out);
}

u32 COvCapPreCapture::Operation(u32 command, u32, TARNData, OvTask*) {
    // The manager is held for the start, though nothing is asked of it.
    const OvRef<IOvCapabilityManager> manager = StartChecks(command);
    if (!manager) return kOvStep_Failed;
    PropertyLinks& links = Links();
    ov::DeviceValueRecord record = links.Request();
    record.thirdId = links.Ids()->GetThirdId();
    if (!links.CallDevice(*this, Descriptor().command, record) && ToleratedStep() != kOvStep_Done)
        return kOvStep_Failed;

    if (!subject_.Notify(CapabilityId(), 1)) {
        Error().CopyFrom(&subject_);
        return kOvStep_Failed;
    }
    return kOvStep_Done;
}

bool COvCapPreCapture::OnIDChanged(u32 capabilityId, u32 notify) {
    PropertyLinks& links = Links();
    if (!links.Watches(capabilityId)) return true;
    const bool unavailable = links.SiblingValue(kOvCapId_LiveViewStatus) == kOn ||
                             static_cast<u32>(links.SiblingValue(kOvCapId_ShutterSpeed)) == kOvShutterSpeed_Time ||
                             links.SiblingValue(kOvCapId_RetractableLensWarningStatus) != 0 ||
                             links.SiblingValue(kOvCapId_HDRMode) != 0;
    PermitStart(!unavailable, notify);
    return true;
}

}  // namespace ov::curlew
