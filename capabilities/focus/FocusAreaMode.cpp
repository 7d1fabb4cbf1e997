/*
 * Turns the camera's list of focus-area modes into labelled entries and keeps the current mode, a
 * default and the camera's permission beside them. The first evaluation and each change report
 * rebuild that list, and the Set operation is then worked out from the permission and two sibling
 * states. A sibling change alone recomputes Set without asking the camera.
 */
#include "capabilities/focus/FocusClasses.h"

#include <algorithm>

#include "capabilities/skeleton/AvailabilityRules.h"
#include "capabilities/skeleton/ListedValues.h"
#include "contracts/CapabilityIds.h"

namespace ov {

namespace {

// The camera's focus-area modes and their labels; any other mode is refused.
constexpr ListEntry kFocusAreaModes[] = {
    {0, 13307},  // "Dynamic"
    {1, 13302},  // "Single"
    {2, 13303},  // "Auto"
    {3, 13318},  // "Pinpoint"
    {4, 13319},  // "Wide(S)"
    {5, 13320},  // "Wide(L)"
    {6, 13329},  // "Wide(L-people)"
    {7, 13330},  // "Wide(L-animals)"
    {8, 13331},  // "Auto(people)"
    {9, 13332},  // "Auto(animals)"
};
constexpr u32 kPreferredDefault = 8;  // "Auto(people)"

// Null means the mode has no label, which makes the rebuild stop.
const ListEntry* FindMode(i32 value) {
    const auto* found = std::find_if(std::begin(kFocusAreaModes), std::end(kFocusAreaModes),
                                     [&](const ListEntry& e) { return static_cast<i32>(e.value) == value; });
    return found != std::end(kFocusAreaModes) ? found : nullptr;
}

}  // namespace

bool COvCapFocusAreaMode::FirstEvaluation() {
    RebuildValueList();  // a camera that cannot tell leaves an empty list, not a failed Initialize
    // The id serves just to get past the filter in OnIDChanged(), so that Set is worked out once;
    // notify is 0 as nothing has changed yet.
    if (!OnIDChanged(kOvCapId_SpotWBMode, 0)) return false;
    return NotifyFirstValue();
}

bool COvCapFocusAreaMode::RebuildValueList() {
    DeviceValueRecord record = Links().Request();
    if (!Links().CallDevice(*this, Descriptor().getSlot, record)) return false;
    Entries().clear();
    // On an unknown mode the function returns before permission, value and default are touched, so
    // those still belong to the previous list.
    bool known = true;
    for (i32 listed : ListedValues(record)) {
        const ListEntry* mode = FindMode(listed);
        if (mode == nullptr) {
            known = false;
            break;
        }
        Entries().push_back(EnumEntry{mode->value, mode->textId});
    }
    GetPackedStringSize();
    if (!known) return false;
    settable_ = static_cast<u8>(record.list.getSet);

    // An index at or past the list size means not listed. With modes 1, 2, 8 a current 2 gives
    // index 1, while a current 5 falls back to index 0 and value_ 1.
    const u32 current = IndexOf(static_cast<u32>(record.list.current));
    if (current < ListSize()) {
        value_ = static_cast<u32>(record.list.current);
        SetCurrentIndex(current);
    } else {
        SetCurrentIndex(0);  // an empty list keeps no current entry
        if (ListSize() > 0) value_ = ValueAt(0);
    }
    // With modes 1, 2, 8 the default is 8 at index 2; with 1, 2 it becomes 1 at index 0.
    const u32 preferred = IndexOf(kPreferredDefault);
    if (preferred < ListSize()) {
        defaultValue_ = kPreferredDefault;
        SetDefaultIndex(preferred);
    } else {
        SetDefaultIndex(0);
        if (ListSize() > 0) defaultValue_ = ValueAt(0);
    }
    return true;
}

void COvCapFocusAreaMode::UpdateSetOperation() {
    const PropertyLinks& links = Links();
    const bool settable = settable_ != 0 && links.SiblingValue(kOvCapId_MovRecInCardStatus) != 1 &&
                          links.SiblingValue(kOvCapId_SpotWBMode) != 1;
    GrantSet(*this, settable);
}

bool COvCapFocusAreaMode::OnIDChanged(u32 capabilityId, u32 notify) {
    if (capabilityId != kOvCapId_MovRecInCardStatus && capabilityId != kOvCapId_SpotWBMode) return true;
    const u32 before = Operations();
    UpdateSetOperation();
    PropertyChanges changes;
    changes.operations = Operations() != before;
    SendChangeEvent(changes, notify);
    return true;
}

bool COvCapFocusAreaMode::TakePushed(i32) {
    // The old state is copied first because the rebuild overwrites it. Observers hear of a new
    // value before Set is recomputed, and a refusal by them ends the report without an event.
    const u32 value = value_;
    const u32 operations = Operations();
    const std::vector<u32> before = ListedValues(*this);
    if (!RebuildValueList()) return false;
    PropertyChanges changes;
    changes.value = value_ != value;
    if (changes.value && !NotifyObservers()) return false;
    UpdateSetOperation();
    changes.operations = Operations() != operations;
    changes.list = before != ListedValues(*this);
    SendChangeEvent(changes, 1);
    return true;
}

bool COvCapFocusAreaMode::WriteToDevice() { return WriteCurrentEntry(*this, Links(), value_); }

}  // namespace ov
