/*
 * Finds a sibling capability through the manager, hands out one of its interfaces and, on request,
 * registers the caller's observer with it.
 */
#include "framework/capability/COvUtility.h"

#include "contracts/ErrorKinds.h"
#include "framework/core/SourceUnits.h"
#include "framework/interfaces/InterfaceIds.h"

namespace ov {

bool COvUtility::GetCapability(u32 capabilityId, u32 iid, void** out, bool attach) {
    *out = nullptr;
    IOvUnknown* capability = manager_ != nullptr ? manager_->Find(capabilityId) : nullptr;
    // On failure *out is cleared again, so the caller never sees a leftover pointer.
    if (capability == nullptr || capability->QueryInterface(iid, out) != kOvS_OK || *out == nullptr) {
        *out = nullptr;
        carrier_.Set(kOvErrorKind_Unexpected, OV_LOC(kOvUnit_ValueCaps));
        return false;
    }
    if (attach) {
        OvRef<IOvIDObserverSubject> subject = QueryRef<IOvIDObserverSubject>(capability, kOvIID_IDObserverSubject);
        // Attach does not look for duplicates, so each successful call with attach adds another
        // entry.
        if (subject) subject->Attach(observer_);
    }
    return true;
}

}  // namespace ov
