/*
 * Puts a check in front of the inherited enumeration: without the owner's id interface, a command
 * fails before the base class runs.
 */
#include "framework/objectcaps/source/COvCapSourceChildren.h"

#include "framework/interfaces/InterfaceIds.h"

namespace ov {

u32 COvCapSourceChildren::Operation(u32 command, u32 dataType, TARNData data, OvTask* task) {
    OvRef<IOvIDControl> ids(OwnerAs<IOvIDControl>(kOvIID_IDControl));
    if (!ids) return FailStep(kOvErrorKind_Unexpected, OV_LOC(kOvUnit_SourceCaps));
    return COvCapChildren::Operation(command, dataType, data, task);
}

}  // namespace ov
