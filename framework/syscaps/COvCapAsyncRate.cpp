/*
 * Answers CapGet by writing the stored rate to the host's memory; command, data type and pointer
 * are checked in that order, so the first mismatch decides the error.
 */
#include "framework/syscaps/COvCapAsyncRate.h"

#include "framework/capability/HostData.h"
#include "framework/core/SourceUnits.h"

namespace ov {

u32 COvCapAsyncRate::Operation(u32 command, u32 dataType, TARNData data, OvTask*) {
    if (command != kOvTARNCommand_CapGet) return FailStep(kOvErrorKind_NotPermitted, OV_LOC(kOvUnit_SystemCaps));
    if (dataType != kOvTARNDataType_UnsignedPtr)
        return FailStep(kOvErrorKind_WrongDataType, OV_LOC(kOvUnit_SystemCaps));
    if (data == 0) return FailStep(kOvErrorKind_BadValue, OV_LOC(kOvUnit_SystemCaps));
    WriteHost<u32>(data, rate_);
    return kOvStep_Done;
}

}  // namespace ov
