/*
 * Carries a start command from permission check to camera call, and keeps the Start permission in
 * step with sibling capabilities. Initialize binds the links first, and the other methods then
 * work through them. Operation runs the whole start itself, while StartChecks gives derived
 * classes the checks alone. Sibling notices and PermitStart both end in an event sent through the
 * class's own sink.
 */
#include "capabilities/skeleton/COvPropertyCommand.h"

#include "capabilities/skeleton/AvailabilityRules.h"
#include "contracts/ErrorKinds.h"
#include "framework/capability/CapabilityEvents.h"
#include "framework/interfaces/InterfaceIds.h"

namespace ov {

i32 COvPropertyCommand::QueryInterface(u32 iid, void** out) {
    if (iid == kOvIID_IDObserver) return Answer(static_cast<IOvIDObserver*>(this), out);
    return COvCapProcess::QueryInterface(iid, out);
}

bool COvPropertyCommand::Initialize() {
    return BindWithOwnSink(*this, static_cast<IOvIDObserver*>(this), links_, eventSink_) &&
           RunAvailabilitySteps(*this, *this, links_);
}

u32 COvPropertyCommand::Operation(u32 command, u32, TARNData, OvTask*) {
    if (command != kOvTARNCommand_CapStart || (Operations() & kOvTARNCapOperation_Start) == 0) {
        Error().Set(kOvErrorKind_NotPermitted, links_.Location(__LINE__));
        return kOvStep_Failed;
    }
    DeviceValueRecord record = links_.Request();
    // Without bound ids the request still goes out, with id 0. FillStart runs after this, so a
    // derived class sees the id and may replace it.
    record.thirdId = links_.Ids() != nullptr ? links_.Ids()->GetThirdId() : 0;
    FillStart(record);
    if (!links_.CallDevice(*this, Descriptor().command, record)) return kOvStep_Failed;
    // Reached only after the camera call succeeded; a false here fails the operation although the
    // command was already sent.
    return Started() ? kOvStep_Done : kOvStep_Failed;
}

OvRef<IOvCapabilityManager> COvPropertyCommand::StartChecks(u32 command) {
    if (command != kOvTARNCommand_CapStart || (Operations() & kOvTARNCapOperation_Start) == 0) {
        Error().Set(kOvErrorKind_NotPermitted, links_.Location(__LINE__));
        return {};
    }
    OvRef<IOvCapabilityManager> manager(QueryParentAs<IOvCapabilityManager>(&ParentLink(), kOvIID_CapabilityManager));
    if (!manager || links_.Control() == nullptr || links_.Ids() == nullptr) {
        Error().Set(kOvErrorKind_Unexpected, links_.Location(__LINE__));
        return {};
    }
    // A camera reporting status bit 0 (whatever else it reports) can still prepare.
    if (!links_.StatusPermitsCommand(*this)) return {};
    return manager;
}

void COvPropertyCommand::PermitStart(bool permitted, u32 notify) {
    const CapabilityDescription before = Description();
    SetOperations(permitted ? (before.operations | kOvTARNCapOperation_Start)
                            : (before.operations & ~kOvTARNCapOperation_Start));
    SetVisibility(permitted ? (before.visibility & ~kOvCapVisibility_ReadOnlyNow)
                            : (before.visibility | kOvCapVisibility_ReadOnlyNow));
    PropertyChanges changes;
    // Compared with the snapshot taken before the change: withdrawing Start when it was already
    // absent leaves this false. A visibility change alone is not recorded.
    changes.operations = Operations() != before.operations;
    SendChangeEvents(eventSink_, Descriptor(), changes, notify);
}

bool COvPropertyCommand::OnIDChanged(u32 capabilityId, u32 notify) {
    // A sibling outside the rule is no error, so the answer is still true.
    if (!RuleWatches(Descriptor().rule, links_, capabilityId)) return true;
    SendChangeEvents(eventSink_, Descriptor(), ApplyAvailability(*this, links_), notify);
    return true;
}

}  // namespace ov
