#include "capabilities/hdr/HighDynamicRange.h"

#include <vector>

#include "capabilities/PropertyClassFamilies.h"
#include "capabilities/skeleton/AvailabilityRules.h"
#include "capabilities/skeleton/ListedValues.h"
#include "contracts/CapabilityIds.h"
#include "framework/capability/CapabilityEvents.h"

namespace ov {

namespace {

// The highlight brightness taken as default when the camera's own default is not listed.
constexpr u32 kHighlightFallback = 6;
// The bracketing vary setting of KLX bracketing, and the largest step it takes.
constexpr i32 kBracketingVaryKLX = 4;
constexpr u32 kLargestKLXStep = 4;

}  // namespace

// --- HDR settings ---

bool COvCapHDRSetting::OnIDChanged(u32 capabilityId, u32 notify) {
    PropertyLinks& links = Links();
    if (!links.Watches(capabilityId)) return true;
    // The shared rule of recording, spot white balance and mode, and bracketing as the camera has it.
    PermitSet(RuleAllowsSet(AvailabilityRule::RecordingAndMode, links) &&
                  !links.SiblingRawValue(kOvCapId_EnableBracketing),
              notify);
    return true;
}

// --- Highlight brightness ---

bool COvCapHighlightBrightness::RefreshEnumFromDevice() {
    DeviceValueRecord record = Links().Request();
    if (!Links().CallDevice(*this, Descriptor().getSlot, record)) return false;
    Values().clear();
    for (i32 listed : ListedValues(record)) Values().push_back(static_cast<u32>(listed));
    u32 defaultIndex = IndexOf(static_cast<u32>(record.list.defaultValue));
    if (defaultIndex >= ListSize()) defaultIndex = IndexOf(kHighlightFallback);
    // Neither listed: the first entry stands in, so that a non-empty list always has a default.
    if (defaultIndex >= ListSize()) defaultIndex = 0;
    u32 currentIndex = IndexOf(static_cast<u32>(record.list.current));
    if (currentIndex >= ListSize()) currentIndex = defaultIndex;
    SetDefaultIndex(defaultIndex);
    SetCurrentIndex(currentIndex);
    SetCachedValue(currentIndex < ListSize() ? ValueAt(currentIndex) : static_cast<u32>(record.list.current));
    return true;
}

bool COvCapHighlightBrightness::TakePushed(i32) {
    const std::vector<u32> before = ListedValues(*this);
    const u32 indexBefore = CurrentIndex();
    if (!RefreshEnumFromDevice()) return false;
    const bool listChanged = ListedValues(*this) != before;
    const bool indexChanged = CurrentIndex() != indexBefore;
    if (indexChanged && !NotifyObservers()) return false;
    if (listChanged) {
        FireEvent(kOvCapEvent_DescriptionChanged, CapabilityId());
    } else if (indexChanged) {
        FireEvent(kOvCapEvent_ValueChanged, CapabilityId());
    }
    return true;
}

// --- KLX bracketing step ---

bool COvCapKLXBracketingStep::WriteToDevice() {
    if (Current() > kLargestKLXStep) {
        Error().Set(kOvErrorKind_BadValue, Links().Location(__LINE__));
        return false;
    }
    return COvPropertyCap::WriteToDevice();
}

bool COvCapKLXBracketingStep::OnIDChanged(u32 capabilityId, u32 notify) {
    PropertyLinks& links = Links();
    if (!links.Watches(capabilityId)) return true;
    const bool available = links.SiblingValue(kOvCapId_BracketingVary) == kBracketingVaryKLX &&
                           links.SiblingValue(kOvCapId_SpotWBMode) == 0 &&
                           !(links.Watcher() != nullptr && links.Watcher()->IsReadOnlyMode()) &&
                           links.SiblingValue(kOvCapId_HDRMode) == 0 &&
                           links.SiblingValue(kOvCapId_MovRecInCardStatus) == 0;
    PermitSet(available, notify, true);
    return true;
}

// --- Class rows ---

std::span<const ClassRow> HighDynamicRangeClassRows() {
    static const ClassRow rows[] = {
        OwnClassRow<COvCapHDRSetting, kOvCapId_HDRMode>(),
        OwnClassRow<COvCapHDRSetting, kOvCapId_HDRExposure>(),
        OwnClassRow<COvCapHDRSetting, kOvCapId_HDRSmoothing>(),
        OwnClassRow<COvCapHighlightBrightness, kOvCapId_HighlightBrightness>(),
        OwnClassRow<COvCapKLXBracketingStep, kOvCapId_KLXBracketingStep>(),
    };
    return rows;
}

}  // namespace ov
