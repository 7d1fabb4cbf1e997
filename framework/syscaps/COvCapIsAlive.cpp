/*
 * Answers a CapGet with one byte, 1 or 0, taken from the owner's IsOpen at the moment of the call
 * and not cached.
 */
#include "framework/syscaps/COvCapIsAlive.h"

#include "framework/capability/HostData.h"
#include "framework/core/SourceUnits.h"
#include "framework/interfaces/IOvTARNObjectControl.h"
#include "framework/interfaces/InterfaceIds.h"

namespace ov {

u32 COvCapIsAlive::Operation(u32 command, u32 dataType, TARNData data, OvTask*) {
    // The first check that fails sets the error and ends the step, so the host's memory is written
    // only after all four have passed.
    if (command != kOvTARNCommand_CapGet) return FailStep(kOvErrorKind_NotPermitted, OV_LOC(kOvUnit_SystemCaps));
    if (dataType != kOvTARNDataType_BooleanPtr) return FailStep(kOvErrorKind_WrongDataType, OV_LOC(kOvUnit_SystemCaps));
    if (data == 0) return FailStep(kOvErrorKind_BadValue, OV_LOC(kOvUnit_SystemCaps));
    OvRef<IOvTARNObjectControl> state(OwnerAs<IOvTARNObjectControl>(kOvIID_TARNObjectControl));
    if (!state) return FailStep(kOvErrorKind_Unexpected, OV_LOC(kOvUnit_SystemCaps));
    WriteHost<u8>(data, state->IsOpen() ? 1 : 0);
    return kOvStep_Done;
}

}  // namespace ov
