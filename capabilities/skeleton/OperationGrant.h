#pragma once
// An operation and the unavailable bit (read-only-now) that own classes set together: granted and
// shown available, or withdrawn and shown unavailable. Answers what changed; no event.
#include "capabilities/skeleton/ChangeEvents.h"
#include "contracts/TarnConstants.h"
#include "framework/capability/COvCapBase.h"
#include "framework/capability/CapabilityEvents.h"

namespace ov {

// The operation bit and the unavailable bit each set on its own.
inline PropertyChanges SetOperationAndUnavailable(COvCapBase& cap, u32 operation, bool granted, bool unavailable) {
    const CapabilityDescription before = cap.Description();
    cap.SetOperations(granted ? before.operations | operation : before.operations & ~operation);
    cap.SetVisibility(unavailable ? before.visibility | kOvCapVisibility_ReadOnlyNow
                                  : before.visibility & ~kOvCapVisibility_ReadOnlyNow);
    PropertyChanges changes;
    changes.operations = cap.Operations() != before.operations;
    changes.visibility = cap.Description().visibility != before.visibility;
    return changes;
}

// Granted and available, or withdrawn and unavailable.
inline PropertyChanges EnableOperation(COvCapBase& cap, u32 operation, bool enabled) {
    return SetOperationAndUnavailable(cap, operation, enabled, !enabled);
}

}  // namespace ov
