/*
 * Maintains two linked focus settings: the focus-area mode, whose list, value, default and Set
 * permission follow the camera's other modes, and the preferred focus point, whose list follows
 * the AF area point. Both start in FirstEvaluation, which resets the cached sibling states and
 * then runs OnIDChanged with notify 0, so start-up and later notices share one path. OnIDChanged
 * saves the old state, refreshes, and fires events only for differences. The two meet through the
 * sibling value of the focus-area mode: while it is Auto, the preferred point loses its Set
 * operation. Lists must be built before an index is looked up in them.
 */
#include "capabilities/curlew/focus/FocusAreas.h"

#include <algorithm>
#include <iterator>
#include <span>

#include "capabilities/curlew/exposure/ExposureModes.h"
#include "capabilities/skeleton/AnnounceChange.h"
#include "capabilities/skeleton/AvailabilityRules.h"
#include "capabilities/skeleton/ListedValues.h"
#include "capabilities/skeleton/OperationGrant.h"
#include "contracts/CapabilityIds.h"
#include "framework/capability/CapabilityEvents.h"

namespace ov::curlew {

namespace {

// Only an exact 1 counts as live view being on; any other status leaves the settings open as far
// as live view goes.
constexpr i32 kOn = 1;

// --- Focus-area mode ---

constexpr u32 kSingle = 1;
constexpr u32 kAuto = 2;
constexpr u32 kDynamic39 = 5;
// AF mode 0 offers only these; AF modes 3 and 4 lock the AF.
constexpr i32 kAFModeReduced = 0;
constexpr i32 kAFModesLocked[] = {3, 4};

// The default by the mode that refines it: the scene (in the scene mode) or the effect (in the
// effect mode) picks a mode; any other scene, effect or exposure mode gives Auto.
struct DefaultRow {
    i32 exposureMode;
    // Holds scene codes or effect codes, depending on exposureMode. It is a view and owns nothing,
    // so it must point at an array that outlives the table.
    std::span<const i32> refinements;
    u32 defaultValue;
};
constexpr i32 kScenesSingle[] = {6, 9, 17};
constexpr i32 kScenesDynamic39[] = {5, 16};
constexpr i32 kEffectsSingle[] = {0, 2, 4, 5, 6};
// The scene mode has two rows, so a search must go on after a row whose exposure mode fits but
// whose list does not. Scene 9 gives Single from the first row, scene 16 falls through to the
// second and gives Dynamic39, and scene 7 matches neither and ends as Auto.
constexpr DefaultRow kDefaults[] = {
    {kExposureModeScene, kScenesSingle, kSingle},
    {kExposureModeScene, kScenesDynamic39, kDynamic39},
    {kExposureModeEffects, kEffectsSingle, kSingle},
};
// Effects that leave the focus-area mode to the camera.
constexpr i32 kEffectsReadOnly[] = {0, 2};

// Uses std::begin and std::end so that plain arrays and the spans in DefaultRow both work. An
// empty list holds nothing and gives false.
template <class List>
bool Holds(const List& list, i32 value) {
    return std::find(std::begin(list), std::end(list), value) != std::end(list);
}

// --- Preferred area ---

// The twelve points while the AF area point is 1; otherwise all forty, 0 to 39.
constexpr u32 kAreaPointReduced = 1;
// Both 0 and 1 must stay in this table: the default is looked up as point 1, and a camera point
// the list lacks is replaced by point 0.
constexpr u32 kTwelvePoints[] = {0, 1, 3, 5, 19, 20, 21, 25, 31, 32, 33, 37};
constexpr u32 kPointCount = 40;
constexpr u32 kStartPoint = 1;
constexpr u32 kNoPoint = 0;

}  // namespace

// --- Focus-area mode ---

bool COvCapFocusAreaMode::FirstEvaluation() {
    // The members are reset here as well as in the class, so a repeated first evaluation does not
    // start from the states of an earlier one.
    exposureMode_ = 0;
    sceneMode_ = 0;
    effectMode_ = 1;
    reducedList_ = false;
    afLocked_ = false;
    defaultValue_ = kAuto;
    SetDefaultIndex(IndexOf(kAuto));
    RebuildValueList();  // a camera that does not answer yet leaves the list without a value
    // The exposure-mode case falls through all the later ones, so this one call reads every
    // sibling, rebuilds the list with the real AF mode and sets the availability. Notify 0 keeps
    // it from firing events.
    if (!OnIDChanged(kOvCapId_ExposureMode, 0)) return false;
    return NotifyFirstValue();
}

// Works from the cached modes alone and does not check the list, so the answer may be a mode that
// the reduced list lacks; RebuildValueList deals with that.
u32 COvCapFocusAreaMode::PreferredDefault() const {
    for (const DefaultRow& row : kDefaults) {
        if (row.exposureMode != exposureMode_) continue;
        const i32 refinement = exposureMode_ == kExposureModeScene ? sceneMode_ : effectMode_;
        if (Holds(row.refinements, refinement)) return row.defaultValue;
    }
    return kAuto;
}

// The list is replaced before the camera is asked. On a refused read the function returns false
// with the new list in place but value_ and defaultValue_ unchanged, so callers must not take
// false to mean that nothing happened.
bool COvCapFocusAreaMode::RebuildValueList() {
    Entries().clear();
    for (const ListEntry& e : Descriptor().fixedList) {
        // With reducedList_ set, the six modes 0 to 5 shrink to 1 and 2, which then sit at
        // positions 0 and 1. Indices from the full list are therefore no longer valid and are
        // looked up again below.
        if (!reducedList_ || e.value == kSingle || e.value == kAuto) Entries().push_back(EnumEntry{e.value, e.textId});
    }
    GetPackedStringSize();

    ov::DeviceValueRecord record = Links().Request();
    if (!Links().CallDevice(*this, Descriptor().getSlot, record)) return false;
    // A value the list lacks gives way to the camera's default; an index past the list is no entry.
    value_ = static_cast<u32>(record.value.current);
    // For example, if the camera reports 5 with a default of 2 while the list is reduced, value_
    // becomes 2.
    if (IndexOf(value_) >= ListSize()) value_ = static_cast<u32>(record.value.defaultValue);
    SetCurrentIndex(IndexOf(value_));
    defaultValue_ = PreferredDefault();
    // Scene 5 asks for Dynamic39, which is missing from the reduced list, so in that case the
    // camera's own default is used instead.
    if (IndexOf(defaultValue_) >= ListSize()) defaultValue_ = static_cast<u32>(record.value.defaultValue);
    SetDefaultIndex(IndexOf(defaultValue_));
    return true;
}

// Needs exposureMode_, effectMode_ and afLocked_ to be current, so OnIDChanged calls it after
// refreshing them. The effect counts only in the effect mode, since effectMode_ keeps its last
// value in other modes.
void COvCapFocusAreaMode::UpdateAvailability() {
    const bool readOnly = Links().SiblingValue(kOvCapId_LiveViewStatus) == kOn || afLocked_ ||
                          (exposureMode_ == kExposureModeEffects && Holds(kEffectsReadOnly, effectMode_));
    GrantSet(*this, !readOnly);
}

// The cases run from the widest refresh to the narrowest: an exposure, scene or effect change goes
// on to the AF mode and the rebuild, an AF mode change starts at the rebuild, and live view
// touches only the availability. Reordering the cases would break this chain. An unlisted id
// returns true with nothing done.
bool COvCapFocusAreaMode::OnIDChanged(u32 capabilityId, u32 notify) {
    PropertyLinks& links = Links();
    // These four copies are the state before the refresh; they must be taken ahead of the switch,
    // which overwrites the originals.
    const u32 operations = Operations();
    const u32 defaultIndex = DefaultIndex();
    const bool reduced = reducedList_;
    const u32 value = value_;
    switch (capabilityId) {
    case kOvCapId_ExposureMode:
    case kOvCapId_SceneMode:
    case kOvCapId_EffectMode:
        exposureMode_ = links.SiblingValue(kOvCapId_ExposureMode);
        // The scene is read only in the scene mode and the effect only in the effect mode. The
        // other one goes stale, which does no harm because PreferredDefault and UpdateAvailability
        // check the exposure mode first.
        if (exposureMode_ == kExposureModeScene) sceneMode_ = links.SiblingValue(kOvCapId_SceneMode);
        if (exposureMode_ == kExposureModeEffects) effectMode_ = links.SiblingValue(kOvCapId_EffectMode);
        [[fallthrough]];
    case kOvCapId_AFMode: {
        const i32 afMode = links.SiblingValue(kOvCapId_AFMode);
        reducedList_ = afMode == kAFModeReduced;
        afLocked_ = Holds(kAFModesLocked, afMode);
        RebuildValueList();  // a refused read keeps the value; the list and availability still follow
        [[fallthrough]];
    }
    case kOvCapId_LiveViewStatus:
        break;
    default:
        return true;
    }
    UpdateAvailability();
    // Observers hear of a new value even with notify 0; only the events below depend on notify.
    if (value_ != value && !NotifyObservers()) return false;
    if (notify == 0) return true;
    // A changed list, default or operation mask takes precedence over a new value, so one notice
    // fires one event at most, and a value that changed along with the list is covered by the
    // description event.
    if (reducedList_ != reduced || DefaultIndex() != defaultIndex || Operations() != operations) {
        FireEvent(kOvCapEvent_DescriptionChanged, CapabilityId());
    } else if (value_ != value) {
        FireEvent(kOvCapEvent_ValueChanged, CapabilityId());
    }
    return true;
}

// The pushed number is ignored and the camera is read instead. reducedList_ is not refreshed here,
// so the list is filtered by the AF mode last seen in OnIDChanged.
bool COvCapFocusAreaMode::TakePushed(i32) {
    const u32 size = ListSize();
    const u32 value = value_;
    if (!RebuildValueList()) return false;
    PropertyChanges changes;
    changes.list = ListSize() != size;
    changes.value = value_ != value;
    return ReportRefresh(*this, changes);
}

bool COvCapFocusAreaMode::WriteToDevice() {
    // The value is kept once the camera took it.
    if (!WriteListedEntry(*this, Links())) return false;
    // Without this, the next OnIDChanged would compare against the old value and report the host's
    // own write as a change.
    value_ = ValueAt(CurrentIndex());
    return true;
}

// --- Preferred area ---

bool COvCapFocusPreferredArea::FirstEvaluation() {
    // 2 stands for "not reduced", since any value but 1 gives the forty points. It must be set
    // before BuildValueList, which chooses the list by it.
    areaPoint_ = 2;
    BuildValueList();
    SetCurrentIndex(IndexOf(kStartPoint));
    SetDefaultIndex(IndexOf(kStartPoint));
    // The first call settles the Set operation and the second the list. The list is rebuilt only
    // if the camera's area point differs from 2, which is why a full list was built beforehand.
    return OnIDChanged(kOvCapId_FocusAreaMode, 0) && OnIDChanged(kOvCapId_AFAreaPoint, 0);
}

void COvCapFocusPreferredArea::BuildValueList() {
    // A new list must not turn the held index into another point.
    const bool held = CurrentIndex() < ListSize();
    // The point is remembered by value because its position moves: point 5 is entry 5 of the forty
    // but entry 3 of the twelve. Point 10 is not among the twelve, so switching to them leaves no
    // current entry.
    const u32 point = held ? ValueAt(CurrentIndex()) : kNoPoint;
    Values().clear();
    if (static_cast<u32>(areaPoint_) == kAreaPointReduced) {
        Values().assign(std::begin(kTwelvePoints), std::end(kTwelvePoints));
    } else {
        for (u32 p = 0; p < kPointCount; ++p) Values().push_back(p);
    }
    if (held) SetCurrentIndex(IndexOf(point));
    SetDefaultIndex(IndexOf(kStartPoint));
}

// Focus-area mode and live view affect only the Set operation, and the AF area point affects only
// the list, so each case refreshes just its own part. Both kinds of change are reported as a new
// description.
bool COvCapFocusPreferredArea::OnIDChanged(u32 capabilityId, u32 notify) {
    PropertyLinks& links = Links();
    const u32 operations = Operations();
    const i32 areaPoint = areaPoint_;
    switch (capabilityId) {
    case kOvCapId_FocusAreaMode:
    case kOvCapId_LiveViewStatus: {
        const bool hidden = links.SiblingValue(kOvCapId_LiveViewStatus) == kOn ||
                            links.SiblingValue(kOvCapId_FocusAreaMode) == static_cast<i32>(kAuto);
        EnableOperation(*this, kOvTARNCapOperation_Set, !hidden);
        break;
    }
    case kOvCapId_AFAreaPoint:
        areaPoint_ = links.SiblingValue(kOvCapId_AFAreaPoint);
        // Rebuilding only on a real change keeps a repeated notice from touching the list or the
        // held index.
        if (areaPoint_ != areaPoint) BuildValueList();
        break;
    default:
        return true;
    }
    if (notify != 0 && (Operations() != operations || areaPoint_ != areaPoint)) {
        FireEvent(kOvCapEvent_DescriptionChanged, CapabilityId());
    }
    return true;
}

bool COvCapFocusPreferredArea::ReadFromDevice() {
    ov::DeviceValueRecord record = Links().Request();
    if (!Links().CallDevice(*this, Descriptor().getSlot, record)) return false;
    u32 index = IndexOf(static_cast<u32>(record.value.current));
    // Point 0 is on both lists, so this lookup finds an entry whichever list is in use.
    if (index >= ListSize()) index = IndexOf(kNoPoint);
    SetCurrentIndex(index);
    return true;
}

bool COvCapFocusPreferredArea::WriteToDevice() {
    // An index past the list is treated like point 0, so both end in the same error and the camera
    // is not called.
    const u32 point = CurrentIndex() < ListSize() ? ValueAt(CurrentIndex()) : kNoPoint;
    if (point == kNoPoint) {
        Error().Set(kOvErrorKind_BadValue, Links().Location(__LINE__));
        return false;
    }
    ov::DeviceValueRecord record = Links().Request();
    record.value.current = static_cast<i32>(point);
    return Links().CallDevice(*this, Descriptor().setSlot, record);
}

}  // namespace ov::curlew
