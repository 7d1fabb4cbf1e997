/*
 * Works out from sibling values when metering can be set or has to be hidden, and when pre-capture
 * is unavailable. Metering acts on notices, stores the outcome and announces what changed.
 * Pre-capture keeps no state here and reads its siblings afresh at each query.
 */
#include "capabilities/curlew/exposure/MeteringAndPreCapture.h"

#include "capabilities/curlew/exposure/ExposureModes.h"
#include "capabilities/exposure/COvCapShutterSpeed.h"
#include "capabilities/skeleton/CameraStateBits.h"
#include "capabilities/skeleton/OperationGrant.h"
#include "contracts/CapabilityIds.h"
#include "framework/capability/CapabilityEvents.h"

namespace ov::curlew {

namespace {

constexpr i32 kOn = 1;

}  // namespace

// --- Metering mode ---

bool COvCapMeteringMode::OnIDChanged(u32 capabilityId, u32 notify) {
    // The listed ids are exactly the inputs of the rule below; another id is accepted without any
    // change.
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
    const bool lens = links.SiblingValue(kOvCapId_LensInfo) != kOvLensStatus_NoLensData;
    const bool settable = lens && IsSettingMode(links.SiblingValue(kOvCapId_ExposureMode)) &&
                          links.SiblingValue(kOvCapId_LockExposure) == 0 &&
                          links.SiblingValue(kOvCapId_MovRecInCardStatus) != kOn &&
                          links.SiblingValue(kOvCapId_LiveViewImageZoomRate) == 0;
    // A missing lens both refuses Set and hides the capability, while a locked exposure with a
    // lens attached only takes Set away.
    const PropertyChanges changes = SetOperationAndUnavailable(*this, kOvTARNCapOperation_Set, settable, !lens);
    if (notify == 0) return true;
    // At most one event goes out: removing the lens can change visibility and Set together, and
    // then only the description event is sent.
    if (changes.visibility) {
        FireEvent(kOvCapEvent_DescriptionChanged, CapabilityId());
    } else if (changes.operations) {
        FireEvent(kOvCapEvent_AvailabilityChanged, CapabilityId());
    }
    return true;
}

// --- Pre-capture ---

bool COvCapPreCapture::Unavailable() {
    PropertyLinks& links = Links();
    return links.SiblingValue(kOvCapId_LiveViewStatus) == kOn ||
           static_cast<u32>(links.SiblingValue(kOvCapId_ShutterSpeed)) == kOvShutterSpeed_Time ||
           links.SiblingValue(kOvCapId_RetractableLensWarningStatus) != 0 || links.SiblingValue(kOvCapId_HDRMode) != 0;
}

}  // namespace ov::curlew
