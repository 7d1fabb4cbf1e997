// The live-view zoom area: the camera's areas, less those it cannot show while a movie is recorded
// to the card or white balance is measured on a spot; settable while live view runs.
#include <algorithm>

#include "capabilities/enumerated/EnumeratedSettings.h"
#include "contracts/CapabilityIds.h"
#include "framework/capability/CapabilityEvents.h"

namespace ov {

namespace {

constexpr u32 kLeftOutWhileRecording[] = {512, 640, 2048, 2560};
constexpr u32 kLeftOutWhileMeasuring[] = {512, 640};

}  // namespace

bool COvCapLiveViewZoomArea::BuildValueList() {
    std::span<const u32> now;
    if (Links().SiblingValue(kOvCapId_MovRecInCardStatus) == 1) {
        now = kLeftOutWhileRecording;
    } else if (Links().SiblingValue(kOvCapId_SpotWBMode) == 1) {
        now = kLeftOutWhileMeasuring;
    }
    const bool changed = !std::equal(now.begin(), now.end(), excluded_.begin(), excluded_.end());
    excluded_.assign(now.begin(), now.end());
    return changed;
}

bool COvCapLiveViewZoomArea::OnIDChanged(u32 capabilityId, u32 notify) {
    const i32 raw = RawValue();
    const u32 operations = Operations();
    bool rebuilt = false;
    switch (capabilityId) {
    case kOvCapId_LiveViewStatus:
    case kOvCapId_LiveViewSelector: {
        const bool liveView = Links().SiblingValue(kOvCapId_LiveViewStatus) != 0;
        SetOperations(liveView ? (operations | kOvTARNCapOperation_Set) : (operations & ~kOvTARNCapOperation_Set));
        break;
    }
    case kOvCapId_MovRecInCardStatus:
    case kOvCapId_SpotWBMode:
        rebuilt = BuildValueList();
        // The list follows as far as the camera answers; the areas left out are what counts.
        if (rebuilt) RefreshEnumFromDevice();
        break;
    default:
        return true;
    }
    if (RawValue() != raw && !NotifyObservers()) return false;
    if ((Operations() != operations || rebuilt) && notify != 0) {
        FireEvent(rebuilt ? kOvCapEvent_DescriptionChanged : Descriptor().operationsEvent, CapabilityId());
    }
    return true;
}

}  // namespace ov
