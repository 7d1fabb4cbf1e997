/*
 * Turns one table row into the capability's description, and lets the same row decide which
 * optional interfaces are answered.
 */
#include "framework/syscaps/COvSystemCap.h"

#include "framework/interfaces/InterfaceIds.h"

namespace ov {

COvSystemCap::COvSystemCap(const SystemCapSpec& spec) : spec_(spec) {
    SetDescription({spec.capabilityId, kOvCapVisible, spec.operations, spec.textId});
}

i32 COvSystemCap::QueryInterface(u32 iid, void** out) {
    // With parentLink true and initialize false, kOvIID_Parent goes on to the base while
    // kOvIID_Initialize is refused.
    if ((iid == kOvIID_Parent && !spec_.parentLink) || (iid == kOvIID_Initialize && !spec_.initialize)) {
        *out = nullptr;
        return kOvE_NoInterface;
    }
    return COvCapBase::QueryInterface(iid, out);
}

u32 COvSystemCap::FailStep(u32 kind, u32 location) {
    Error().Set(kind, location, 0);
    return kOvStep_Failed;
}

}  // namespace ov
