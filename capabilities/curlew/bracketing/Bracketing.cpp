/*
 * Works out which bracketing and shooting settings can be changed now and keeps their values on
 * the lists they may hold. A sibling's change arrives at OnIDChanged(), which grants or withdraws
 * the set operation; camera values come in by a read or a push and are turned into list indices.
 * The AE step defers a list change: a new interval or an unlisted push sets rebuild_, and the next
 * ReadFromDevice() builds the list before looking the value up. A notify of 0 silences the events
 * here, while the state is still updated.
 */
#include "capabilities/curlew/bracketing/Bracketing.h"

#include <algorithm>
#include <iterator>

#include "capabilities/skeleton/OperationGrant.h"
#include "contracts/CapabilityIds.h"
#include "framework/capability/CapabilityEvents.h"

namespace ov::curlew {

namespace {

// The exposure modes in which bracketing can be set at all.
bool FreeExposureMode(PropertyLinks& links) {
    const i32 mode = links.SiblingValue(kOvCapId_ExposureMode);
    return mode >= 0 && mode <= 3;
}

bool Recording(PropertyLinks& links) { return links.SiblingValue(kOvCapId_MovRecInCardStatus) == 1; }

// Compression levels that leave no room for white-balance bracketing.
constexpr i32 kLevelsWithoutWBBracketing[] = {4, 5, 6, 7};

// The AE step list by exposure-step interval; any other interval has none.
constexpr u32 kAEStepsInterval0[] = {0, 2, 3, 4, 6, 7};
// The value 3 is at index 2 in the list above and at index 1 here, so an index cannot be carried
// from one list to the other.
constexpr u32 kAEStepsInterval1[] = {1, 3, 5, 7};

// What a step list needs to be settable: bracketing on in its variation, a free exposure mode and no
// recording to the card.
bool StepSettable(PropertyLinks& links, i32 variation) {
    // The AE and white-balance steps ask for different variations, so at most one of the two lists
    // is settable at a time.
    return links.SiblingValue(kOvCapId_EnableBracketing) != 0 &&
           links.SiblingValue(kOvCapId_BracketingVary) == variation && FreeExposureMode(links) && !Recording(links);
}

}  // namespace

// --- Fixed lists ---

bool COvCapListedValue::FirstEvaluation() {
    // A ReadValue step in the base evaluation looks the camera's value up; in an empty list it
    // would find nothing and drop it.
    BuildList();
    return COvPropertyCap::FirstEvaluation();
}

bool COvCapListedValue::ReadFromDevice() {
    DeviceValueRecord record = Links().Request();
    if (!Links().CallDevice(*this, ReadSlot(), record)) return false;
    // With the shooting modes 0, 1, 2, 3 and 8, a camera value of 8 gives index 4, while 5 gives
    // an index outside the list and the held one stays.
    const u32 index = IndexOf(static_cast<u32>(record.value.current));
    if (index < ListSize()) SetCurrentIndex(index);
    return true;
}

bool COvCapListedValue::TakeListedPush(i32 value) {
    const u32 index = IndexOf(static_cast<u32>(value));
    if (index >= ListSize() || index == CurrentIndex()) return true;
    SetCurrentIndex(index);
    return NotifyObservers();
}

void COvCapListedValue::Enable(bool enabled, u32 notify) {
    if (EnableOperation(*this, kOvTARNCapOperation_Set, enabled).operations && notify != 0) {
        FireEvent(kOvCapEvent_AvailabilityChanged, CapabilityId());
    }
}

// --- Enable ---

bool COvCapEnableBracketing::OnIDChanged(u32 capabilityId, u32 notify) {
    PropertyLinks& links = Links();
    if (!links.Watches(capabilityId)) return true;
    const bool wbUnavailable = links.SiblingValue(kOvCapId_BracketingVary) == kOvBracketingVary_WhiteBalance &&
                               std::ranges::find(kLevelsWithoutWBBracketing,
                                                 links.SiblingValue(kOvCapId_CompressionLevel)) !=
                                   std::end(kLevelsWithoutWBBracketing);
    const bool settable = FreeExposureMode(links) && !Recording(links) &&
                          links.SiblingValue(kOvCapId_HDRMode) == 0 && !wbUnavailable;
    if (!SetOperationAndUnavailable(*this, kOvTARNCapOperation_Set, settable, wbUnavailable).operations) return true;

    // Kept because the read overwrites it. The comparison picks a single event: an unchanged flag
    // reports availability, a changed one goes to the observers first and then reports a new
    // description.
    const bool value = Current();
    if (!ReadFromDevice()) return false;
    if (Current() == value) {
        if (notify != 0) FireEvent(kOvCapEvent_AvailabilityChanged, CapabilityId());
        return true;
    }
    if (!NotifyObservers()) return false;
    if (notify != 0) FireEvent(kOvCapEvent_DescriptionChanged, CapabilityId());
    return true;
}

// --- Number of frames ---

WrapperPosition COvCapBracketingType::ReadSlot() {
    // The descriptor row has no getSlot, so the slot must be chosen here, at the time of the read;
    // KLX also ends at the AE number.
    return Links().SiblingValue(kOvCapId_BracketingVary) == kOvBracketingVary_WhiteBalance ? WrapperPosition::GetWBBracketNum
                                                                               : WrapperPosition::GetAEBracketNum;
}

// --- Count ---

bool COvCapBracketingCount::Counts(i32 variation) const { return variation == kOvBracketingVary_AE || variation == kOvBracketingVary_KLX; }

// --- AE step ---

void COvCapAEBracketingStep::BuildIntervalList() {
    std::span<const u32> steps;
    if (interval_ == 0) steps = kAEStepsInterval0;
    if (interval_ == 1) steps = kAEStepsInterval1;
    Values().assign(steps.begin(), steps.end());
}

bool COvCapAEBracketingStep::FirstEvaluation() {
    // If the camera's interval is 1, the evaluation sets rebuild_ but the list stays {0, 2, 3, 4,
    // 6, 7}; {1, 3, 5, 7} arrives with the next read.
    interval_ = 0;
    BuildIntervalList();
    if (!COvPropertyCap::FirstEvaluation()) return false;  // the interval and the availability, notify 0
    SetCurrentIndex(0);
    SetDefaultIndex(0);
    return true;
}

bool COvCapAEBracketingStep::OnIDChanged(u32 capabilityId, u32 notify) {
    PropertyLinks& links = Links();
    if (capabilityId == kOvCapId_EVInterval) {
        const i32 interval = links.SiblingValue(kOvCapId_EVInterval);
        if (interval == interval_) return true;
        interval_ = interval;
        rebuild_ = true;
        if (notify != 0) FireEvent(kOvCapEvent_DescriptionChanged, CapabilityId());
        return true;
    }
    if (!links.Watches(capabilityId)) return true;
    Enable(StepSettable(links, kOvBracketingVary_AE), notify);
    return true;
}

bool COvCapAEBracketingStep::TakePushed(i32 value) {
    // The list may be out of date, so an unlisted step is left to the next read and the observers
    // hear nothing yet.
    if (IndexOf(static_cast<u32>(value)) >= ListSize()) {
        rebuild_ = true;
        return true;
    }
    return TakeListedPush(value);
}

bool COvCapAEBracketingStep::ReadFromDevice() {
    if (rebuild_) {
        BuildIntervalList();
        rebuild_ = false;
    }
    DeviceValueRecord record = Links().Request();
    if (!Links().CallDevice(*this, ReadSlot(), record)) return false;
    // With {1, 3, 5, 7} a camera value of 4 is not listed and falls to default index 0, so the
    // step becomes 1.
    u32 index = IndexOf(static_cast<u32>(record.value.current));
    // An empty list has no default entry either: the current one stays (beyond the list).
    if (index >= ListSize()) index = DefaultIndex();
    if (index < ListSize()) SetCurrentIndex(index);
    return true;
}

// --- WB step ---

bool COvCapWBBracketingStep::OnIDChanged(u32 capabilityId, u32 notify) {
    if (Links().Watches(capabilityId)) Enable(StepSettable(Links(), kOvBracketingVary_WhiteBalance), notify);
    return true;
}

// --- Shooting mode ---

bool COvCapShootingMode::OnIDChanged(u32 capabilityId, u32 notify) {
    if (capabilityId != kOvCapId_InfoDisplayErrStatus && capabilityId != kOvCapId_MovRecInCardStatus) return true;
    PropertyLinks& links = Links();
    const bool settable = links.SiblingValue(kOvCapId_InfoDisplayErrStatus) == 0 && !Recording(links);
    const u32 before = Operations();
    // Just the set bit moves: 14 becomes 10 when it is withdrawn, and the other operations stay.
    SetOperations(settable ? before | kOvTARNCapOperation_Set : before & ~kOvTARNCapOperation_Set);
    if (Operations() != before && notify != 0) FireEvent(kOvCapEvent_AvailabilityChanged, CapabilityId());
    return true;
}

}  // namespace ov::curlew
