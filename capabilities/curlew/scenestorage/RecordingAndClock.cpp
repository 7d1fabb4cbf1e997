#include "capabilities/curlew/scenestorage/RecordingAndClock.h"

#include "capabilities/skeleton/AvailabilityRules.h"
#include "contracts/CapabilityIds.h"

namespace ov::curlew {

namespace {

constexpr i32 kLiveViewOn = 1;
// The prohibition word's bit that tells a recording to the card runs.
constexpr u32 kRecordingBit = 0x400;

}  // namespace

bool COvCapMovRecInCardStatus::FirstEvaluation() {
    SetCurrent(0);
    SetDefault(0);
    if (!OnIDChanged(kOvCapId_LiveViewStatus, 0)) return false;
    return NotifyFirstValue();
}

bool COvCapMovRecInCardStatus::OnIDChanged(u32 capabilityId, u32 notify) {
    if (capabilityId != kOvCapId_LiveViewStatus && capabilityId != kOvCapId_MovRecInCardProhibit) return true;
    PropertyLinks& links = Links();
    const bool liveView = links.SiblingValue(kOvCapId_LiveViewStatus) == kLiveViewOn;
    const u32 prohibit = static_cast<u32>(links.SiblingValue(kOvCapId_MovRecInCardProhibit));
    const u32 before = Current();
    SetCurrent(liveView && (prohibit & kRecordingBit) != 0 ? 1 : 0);
    const bool operationsChanged = GrantSet(*this, liveView);
    if (Current() != before && !Subject().Notify(CapabilityId(), notify)) {
        Error().CopyFrom(&Subject());
        return false;
    }
    if (notify == 0) return true;
    if (operationsChanged) {
        FireEvent(kOvCapEvent_DescriptionChanged, CapabilityId());
    } else if (Current() != before) {
        FireEvent(kOvCapEvent_ValueChanged, CapabilityId());
    }
    return true;
}

bool COvCapMovRecInCardProhibit::OnIDChanged(u32 capabilityId, u32 notify) {
    if (capabilityId != kOvCapId_LiveViewStatus) return true;
    const bool liveView = Links().SiblingValue(kOvCapId_LiveViewStatus) == kLiveViewOn;
    const u32 before = Description().visibility;
    SetVisibility(liveView ? (before & ~kOvCapVisibility_ReadOnlyNow) : (before | kOvCapVisibility_ReadOnlyNow));
    if (Description().visibility != before && notify != 0) FireEvent(kOvCapEvent_DescriptionChanged, CapabilityId());
    return true;
}

}  // namespace ov::curlew
