/*
 * Narrows the shared availability rule for a preset's tune: the rule is evaluated first, then the
 * preset's own conditions can take Set away but never grant it.
 */
#include "capabilities/whitebalance/WBTunes.h"

#include "capabilities/skeleton/AvailabilityRules.h"
#include "capabilities/whitebalance/COvCapWBMode.h"

namespace ov {

bool COvCapWBTunePreset::OnIDChanged(u32 capabilityId, u32 notify) {
    PropertyLinks& links = Links();
    if (!links.Watches(capabilityId)) return true;
    const CapabilityDescription before = Description();
    AvailabilityState state =
        EvaluateAvailability(Descriptor().rule, links, {before.operations, before.visibility});
    // The null test must stand first, since the terms after it go through set and row, which are
    // null together for an id outside the tables.
    const bool selected =
        preset_.row != nullptr &&
        links.SiblingValue(preset_.set->modeId) == static_cast<i32>(WBModeOfPreset(preset_.row->number)) &&
        links.SiblingValue(preset_.row->protectId) != 1;
    if (!selected) state.operations &= ~kOvTARNCapOperation_Set;
    SetOperations(state.operations);
    PropertyChanges changes;
    changes.operations = state.operations != before.operations;
    SendChangeEvent(changes, notify);
    return true;
}

}  // namespace ov
