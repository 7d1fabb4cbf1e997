#include "capabilities/whitebalance/WBTunes.h"

#include "capabilities/skeleton/AvailabilityRules.h"
#include "capabilities/whitebalance/COvCapWBMode.h"

namespace ov {

bool COvCapWBTunePreset::OnIDChanged(u32 capabilityId, u32 notify) {
    PropertyLinks& links = Links();
    if (!links.Watches(capabilityId)) return true;
    const CapabilityDescription before = Description();
    AvailabilityState state =
        EvaluateAvailability(AvailabilityRule::WhiteBalance, links, {before.operations, before.visibility});
    const bool selected = preset_ != nullptr &&
                          links.SiblingValue(kOvCapId_WBMode) == static_cast<i32>(WBModeOfPreset(preset_->number)) &&
                          links.SiblingValue(preset_->protectId) != 1;
    if (!selected) state.operations &= ~kOvTARNCapOperation_Set;
    SetOperations(state.operations);
    PropertyChanges changes;
    changes.operations = state.operations != before.operations;
    SendChangeEvent(changes, notify);
    return true;
}

}  // namespace ov
