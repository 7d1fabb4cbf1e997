/*
 * Binds a record capability and reapplies its availability rule when a watched sibling changes,
 * reporting the result through its own event sink.
 */
#include "capabilities/skeleton/COvPropertyRecord.h"

#include "capabilities/skeleton/AvailabilityRules.h"
#include "framework/interfaces/InterfaceIds.h"

namespace ov {

i32 COvPropertyRecord::QueryInterface(u32 iid, void** out) { return COvCapBase::QueryInterface(iid, out); }

bool COvPropertyRecord::Initialize() {
    return BindWithOwnSink(*this, static_cast<IOvIDObserver*>(this), links_, eventSink_) &&
           RunAvailabilitySteps(*this, *this, links_);
}

bool COvPropertyRecord::OnIDChanged(u32 capabilityId, u32 notify) {
    if (!RuleWatches(Descriptor().rule, links_, capabilityId)) return true;
    // The rule is applied whatever notify is; notify only reaches the event step.
    SendChangeEvents(eventSink_, Descriptor(), ApplyAvailability(*this, links_), notify);
    return true;
}

}  // namespace ov
