/*
 * Keeps a copy of the host's callback record for derived capabilities to call through, and hands
 * it back on CapGet.
 */
#include "framework/syscaps/COvCapCallback.h"

#include "framework/capability/HostData.h"
#include "framework/core/SourceUnits.h"

namespace ov {

u32 COvCapCallback::Operation(u32 command, u32 dataType, TARNData data, OvTask*) {
    if (command == kOvTARNCommand_CapSet) {
        // Comes before the data type is looked at, so a false answer refuses a removal as well.
        if (!PrepareSet()) return kOvStep_Failed;
        if (dataType == kOvTARNDataType_Null) {
            // HasProcedure turns false, yet a CapGet still succeeds and returns the record with a
            // null procedure.
            callback_.proc = nullptr;
            return kOvStep_Done;
        }
        if (dataType != kOvTARNDataType_CallbackPtr)
            return FailStep(kOvErrorKind_WrongDataType, OV_LOC(kOvUnit_SystemCaps));
        // A missing record is refused rather than read.
        if (data == 0) return FailStep(kOvErrorKind_BadValue, OV_LOC(kOvUnit_SystemCaps));
        // Copied whole, so the host need not keep its record after the command.
        callback_ = ReadHost<TARNCallbackRecord>(data);
        return kOvStep_Done;
    }
    if (command == kOvTARNCommand_CapGet) {
        if (dataType != kOvTARNDataType_CallbackPtr)
            return FailStep(kOvErrorKind_WrongDataType, OV_LOC(kOvUnit_SystemCaps));
        if (data == 0) return FailStep(kOvErrorKind_BadValue, OV_LOC(kOvUnit_SystemCaps));
        WriteHost(data, callback_);
        return kOvStep_Done;
    }
    return FailStep(kOvErrorKind_NotPermitted, OV_LOC(kOvUnit_SystemCaps));
}

}  // namespace ov
