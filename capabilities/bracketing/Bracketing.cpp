/*
 * Keeps the bracketing capabilities in step with the camera and with the sibling capabilities that
 * steer them. A change reported by the camera enters through TakePushed, which reads the camera
 * again, tells observers and then fires an event. A sibling's change enters through OnIDChanged,
 * which works out anew whether Set is offered or whether the value still holds. The list classes
 * share one body and differ by their row in kListRules and a few virtual hooks. The enable flag
 * and the count stand apart, because for them a sibling can change the value itself and not just
 * its availability.
 */
#include "capabilities/bracketing/Bracketing.h"

#include <vector>

#include "capabilities/PropertyClassFamilies.h"
#include "capabilities/skeleton/AnnounceChange.h"
#include "capabilities/skeleton/ListedValues.h"
#include "capabilities/skeleton/OperationGrant.h"
#include "contracts/CapabilityIds.h"
#include "framework/capability/CapabilityEvents.h"

namespace ov {

namespace {

// The RAW compression levels.
constexpr i32 kFirstRawLevel = 7;
constexpr i32 kLastRawLevel = 13;

// AE steps too large for 6 and 7 frames, and those frame numbers.
constexpr i32 kLargeAEStep1 = 7;
constexpr i32 kLargeAEStep2 = 8;
constexpr u32 kFramesWithoutLargeSteps[] = {6, 7};

// What withdraws a list class beside spot white balance, HDR, recording to the card and a read-only
// exposure mode, which withdraw them all.
enum ListBlocker : u8 {
    // The bits are combined by OR, so one condition that holds is enough to withdraw the class.
    // Seven of the eight bits a u8 can hold are taken; more than one further condition needs a
    // wider type here and in ListRule.
    kVaryNotKLX = 0x01,
    kVaryAboveFlashOnly = 0x02,  // not exposure or flash bracketing
    kVaryNotWhiteBalance = 0x04,
    kVaryKLXBlocks = 0x08,
    kFlashOnlyInPhotoLiveView = 0x10,  // live-view photo shooting with flash-only bracketing
    kRawQuality = 0x20,
    // Needs RAW quality and variation 3 together, whereas kRawQuality blocks on RAW quality under
    // each variation.
    kRawWithWhiteBalance = 0x40,
};

struct ListRule {
    u16 capabilityId;
    u8 blockers;
};

// The WB step carries 0x04 | 0x20 = 0x24: it is open only at variation 3 and without RAW quality.
// The number of frames stays open at variation 3 until a RAW level joins it, since its row has the
// combined bit instead.
constexpr ListRule kListRules[] = {
    {kOvCapId_KLXBracketingType, kVaryNotKLX},
    {kOvCapId_AEBracketingStep, kVaryAboveFlashOnly | kFlashOnlyInPhotoLiveView},
    {kOvCapId_WBBracketingStep, kVaryNotWhiteBalance | kRawQuality},
    {kOvCapId_BracketingType, kVaryKLXBlocks | kFlashOnlyInPhotoLiveView | kRawWithWhiteBalance},
};

u8 BlockersOf(u32 capabilityId) {
    for (const ListRule& rule : kListRules) {
        if (rule.capabilityId == capabilityId) return rule.blockers;
    }
    // A class without a row has no blockers of its own, so only the conditions common to the lists
    // can withdraw it.
    return 0;
}

bool RawQuality(PropertyLinks& links) {
    const i32 level = links.SiblingValue(kOvCapId_CompressionLevel);
    // Both ends are included: levels 7 and 13 count as RAW, 6 and 14 do not.
    return level >= kFirstRawLevel && level <= kLastRawLevel;
}

bool FlashOnlyInPhotoLiveView(PropertyLinks& links) {
    return links.SiblingValue(kOvCapId_LiveViewPhotoShootingMode) == 1 &&
           links.SiblingValue(kOvCapId_BracketingVary) == kOvBracketingVary_FlashOnly;
}

bool ReadOnlyMode(PropertyLinks& links) {
    COvReadOnlyType2* watcher = links.Watcher();
    // Without a watcher the mode counts as writable, so its absence alone withdraws nothing.
    return watcher != nullptr && watcher->IsReadOnlyMode();
}

bool ListBlocked(PropertyLinks& links, u8 blockers) {
    const i32 vary = links.SiblingValue(kOvCapId_BracketingVary);
    // These conditions hold whatever bits the class has, so they are tested before the table's
    // bits.
    if (links.SiblingValue(kOvCapId_SpotWBMode) != 0 || links.SiblingValue(kOvCapId_HDRMode) != 0 ||
        links.SiblingValue(kOvCapId_MovRecInCardStatus) != 0 || ReadOnlyMode(links))
        return true;
    // Each bit guards its own test. The variation is compared as unsigned in the second one, so a
    // negative value is blocked too: -1 becomes 4294967295, above 2, while 0, 1 and 2 pass.
    return ((blockers & kVaryNotKLX) != 0 && vary != kOvBracketingVary_KLX) ||
           ((blockers & kVaryAboveFlashOnly) != 0 && static_cast<u32>(vary) > kOvBracketingVary_FlashOnly) ||
           ((blockers & kVaryNotWhiteBalance) != 0 && vary != kOvBracketingVary_WhiteBalance) ||
           ((blockers & kVaryKLXBlocks) != 0 && vary == kOvBracketingVary_KLX) ||
           ((blockers & kFlashOnlyInPhotoLiveView) != 0 && FlashOnlyInPhotoLiveView(links)) ||
           ((blockers & kRawQuality) != 0 && RawQuality(links)) ||
           ((blockers & kRawWithWhiteBalance) != 0 && vary == kOvBracketingVary_WhiteBalance && RawQuality(links));
}

// Set and the unavailable bit together; answers whether the operations changed.
bool MakeAvailable(COvCapBase& cap, bool available) {
    // Only the operations half of the answer is passed on, so a change of the unavailable bit
    // alone does not count as a reason for an event.
    return EnableOperation(cap, kOvTARNCapOperation_Set, available).operations;
}

}  // namespace

// --- The camera lists ---

bool COvCapBracketingList::Refresh() {
    DeviceValueRecord record = Links().Request();
    if (!Links().CallDevice(*this, ReadSlot(), record)) return false;
    // Skipped is asked only now, after the camera answered, so whatever state it depends on must
    // be up to date before Refresh is called.
    RefreshList(record, Skipped());
    return true;
}

bool COvCapBracketingList::WriteToDevice() { return WriteThrough(WriteSlot()); }

bool COvCapBracketingList::TakePushed(i32) {
    // Both copies must be taken before the refresh overwrites the list and the cached value; they
    // are the only record of what the host saw until now.
    const std::vector<u32> listBefore = ListedValues(*this);
    const u32 cachedBefore = CachedValue();
    // Must precede Refresh: the number of frames updates its large-step flag here, and the refresh
    // filters the new list by that flag.
    BeforePushedRefresh();
    if (!Refresh()) return false;
    const bool valueChanged = CachedValue() != cachedBefore;
    // An observer that refuses the new value ends the run before an event goes out, but the
    // refreshed list and value stay.
    if (valueChanged && !NotifyObservers()) return false;
    // At most one event is fired. When list and value both changed, the description event covers
    // both and no value event follows.
    if (ListedValues(*this) != listBefore) {
        FireEvent(kOvCapEvent_DescriptionChanged, CapabilityId());
    } else if (valueChanged) {
        FireEvent(kOvCapEvent_ValueChanged, CapabilityId());
    }
    return true;
}

bool COvCapBracketingList::OnIDChanged(u32 capabilityId, u32 notify) {
    PropertyLinks& links = Links();
    // The observed siblings and the mode capabilities.
    if (!links.Watches(capabilityId)) return true;
    const bool available = !ListBlocked(links, BlockersOf(CapabilityId()));
    const bool operationsChanged = MakeAvailable(*this, available);
    // Kept in a statement of its own: inside the condition below, a change of operations would
    // short-circuit it and the list would not be read again.
    const bool alsoDue = AfterAvailability(available);
    // A notify of 0 silences only the event; operations and list have been brought up to date by
    // then.
    if ((operationsChanged || alsoDue) && notify != 0) FireEvent(Descriptor().operationsEvent, CapabilityId());
    return true;
}

// --- Number of frames ---

bool COvCapBracketingType::WhiteBalance() {
    return Links().SiblingValue(kOvCapId_BracketingVary) == kOvBracketingVary_WhiteBalance;
}

// The read and the write slot must follow the same test, or a number read from one bracket would
// be written to the other. Each variation except 3 goes to the exposure bracket, KLX included.
WrapperPosition COvCapBracketingType::ReadSlot() {
    return WhiteBalance() ? WrapperPosition::GetWBBracketNum : WrapperPosition::GetAEBracketNum;
}

WrapperPosition COvCapBracketingType::WriteSlot() {
    return WhiteBalance() ? WrapperPosition::SetWBBracketNum : WrapperPosition::SetAEBracketNum;
}

std::span<const u32> COvCapBracketingType::Skipped() {
    if (!largeSteps_) return {};
    // The array has static storage, so the span remains valid after the return.
    return kFramesWithoutLargeSteps;
}

bool COvCapBracketingType::LargeStepsNow() {
    PropertyLinks& links = Links();
    const i32 step = links.SiblingValue(kOvCapId_AEBracketingStep);
    // The unsigned comparison keeps a negative variation out. Variation 0 with step 8 gives true;
    // variation 4 with step 8, or variation 1 with step 6, gives false.
    return static_cast<u32>(links.SiblingValue(kOvCapId_BracketingVary)) <= kOvBracketingVary_FlashOnly &&
           (step == kLargeAEStep1 || step == kLargeAEStep2);
}

bool COvCapBracketingType::AfterAvailability(bool available) {
    // While withdrawn, the flag keeps its last state and the camera is not asked; the next run
    // that finds the class available compares again and catches up.
    if (!available) return false;
    const bool now = LargeStepsNow();
    if (now == largeSteps_) return false;
    // Set before the refresh, because Skipped reads it to decide whether 6 and 7 are left out.
    largeSteps_ = now;
    Refresh();  // a camera that does not answer keeps the list it gave
    return true;
}

// --- Enable ---

bool COvCapEnableBracketing::ReadEnabledState() {
    DeviceValueRecord record = Links().Request();
    if (!Links().CallDevice(*this, Descriptor().getSlot, record)) return false;
    // The raw flag comes first, since the effective value on the next line is derived from it. A
    // camera value of 1 in live view gives raw true and effective false; a value other than 1
    // gives false for both.
    SetRawValue(record.value.current == 1);
    SetCurrent(GetRawValue() && !liveView_);
    return true;
}

bool COvCapEnableBracketing::FirstEvaluation() {
    // Evaluation starts as if live view were off, so the first effective value equals the camera's
    // flag. The reset must precede the read, which folds liveView_ into the value.
    liveView_ = false;
    if (!ReadEnabledState()) return false;
    return COvPropertyCap::FirstEvaluation();
}

bool COvCapEnableBracketing::WriteToDevice() {
    DeviceValueRecord record = Links().Request();
    record.value.current = Current() ? 1 : 0;
    if (!Links().CallDevice(*this, Descriptor().setSlot, record)) return false;
    SetRawValue(Current());
    return true;
}

bool COvCapEnableBracketing::TakePushed(i32) {
    const bool effective = Current();
    const bool raw = GetRawValue();
    // Sampled after the old values are saved and before the read, so that the new effective value
    // reflects live view as it is now.
    liveView_ = Links().SiblingValue(kOvCapId_LiveViewSelector) == 1;
    if (!ReadEnabledState()) return false;
    // Observers follow the raw flag and the event follows the effective one. If the camera's flag
    // goes from 0 to 1 during live view, observers are told, but no event is fired because the
    // effective value stays false.
    if (GetRawValue() != raw && !NotifyObservers()) return false;
    if (Current() != effective) FireEvent(kOvCapEvent_ValueChanged, CapabilityId());
    return true;
}

bool COvCapEnableBracketing::OnIDChanged(u32 capabilityId, u32 notify) {
    PropertyLinks& links = Links();
    // The observed siblings and the mode capabilities.
    if (!links.Watches(capabilityId)) return true;
    const bool liveViewBefore = liveView_;
    if (capabilityId == kOvCapId_LiveViewSelector) liveView_ = links.SiblingValue(kOvCapId_LiveViewSelector) == 1;

    const bool refused = links.SiblingValue(kOvCapId_HDRMode) != 0 || links.SiblingValue(kOvCapId_SpotWBMode) == 1 ||
                         links.SiblingValue(kOvCapId_MovRecInCardStatus) == 1 || ReadOnlyMode(links) ||
                         FlashOnlyInPhotoLiveView(links) || liveView_;
    // Counts only when nothing in `refused` holds. With HDR on, variation 3 and RAW level 8, this
    // stays false, and Set is withdrawn on account of HDR alone.
    const bool wbUnavailable =
        !refused && links.SiblingValue(kOvCapId_BracketingVary) == kOvBracketingVary_WhiteBalance && RawQuality(links);
    const PropertyChanges changes =
        SetOperationAndUnavailable(*this, kOvTARNCapOperation_Set, !refused && !wbUnavailable, wbUnavailable);
    // Live view has to be compared separately: if HDR had already withdrawn Set, entering live
    // view leaves the operations as they were, yet the effective value may turn off. When neither
    // changed, the camera is not read.
    if (!changes.operations && liveView_ == liveViewBefore) return true;

    const bool effective = Current();
    const bool raw = GetRawValue();
    if (!ReadEnabledState()) return false;
    if (GetRawValue() != raw && !NotifyObservers()) return false;
    if (notify != 0) {
        FireEvent(Current() == effective ? kOvCapEvent_AvailabilityChanged : kOvCapEvent_DescriptionChanged,
                  CapabilityId());
    }
    return true;
}

// --- Count ---

bool COvCapBracketingCount::ReadFromDevice() {
    PropertyLinks& links = Links();
    DeviceValueRecord record = links.Request();
    if (!links.CallDevice(*this, Descriptor().getSlot, record)) return false;
    SetCurrent(static_cast<u32>(record.value.current));
    SetDefault(static_cast<u32>(record.value.defaultValue));
    const bool counts = links.SiblingValue(kOvCapId_EnableBracketing) != 0 &&
                        links.SiblingValue(kOvCapId_BracketingVary) != kOvBracketingVary_WhiteBalance;
    // Applied after the camera's value was stored, so only the current value is forced to 0; the
    // default stays the camera's.
    if (!counts) SetCurrent(0);
    return true;
}

bool COvCapBracketingCount::Counts(i32 variation) const {
    // Variations 0, 1, 2 and 4 pass; 3, negative values and 5 upwards do not, and OnIDChanged then
    // sets 0 without asking the camera.
    return variation >= 0 && variation <= kOvBracketingVary_KLX && variation != kOvBracketingVary_WhiteBalance;
}

bool COvCapBracketingCount::OnIDChanged(u32 capabilityId, u32 notify) {
    if (capabilityId != kOvCapId_BracketingVary && capabilityId != kOvCapId_EnableBracketing) return true;
    PropertyLinks& links = Links();
    const u32 before = Current();
    const i32 vary = links.SiblingValue(kOvCapId_BracketingVary);
    if (links.SiblingValue(kOvCapId_EnableBracketing) != 0 && Counts(vary)) {
        // A failed read leaves the previous count in place, because ReadFromDevice stores nothing
        // before the camera has answered.
        if (!ReadFromDevice()) return false;
    } else {
        SetCurrent(0);
    }
    // An unchanged count ends in success without an announcement; otherwise the outcome of the
    // announcement becomes the result.
    return Current() == before || AnnounceChange(*this, notify, kOvCapEvent_ValueChanged);
}

// --- Class rows ---

std::span<const ClassRow> BracketingClassRows() {
    static const ClassRow rows[] = {
        OwnClassRow<COvCapEnableBracketing, kOvCapId_EnableBracketing>(),
        OwnClassRow<COvCapBracketingType, kOvCapId_BracketingType>(),
        OwnClassRow<COvCapAEBracketingStep, kOvCapId_AEBracketingStep>(),
        OwnClassRow<COvCapWBBracketingStep, kOvCapId_WBBracketingStep>(),
        OwnClassRow<COvCapBracketingCount, kOvCapId_BracketingCount>(),
        OwnClassRow<COvCapKLXBracketingType, kOvCapId_KLXBracketingType>(),
    };
    return rows;
}

}  // namespace ov
