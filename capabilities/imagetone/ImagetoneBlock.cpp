/*
 * Handles the read of a style's default block and leaves the other commands to COvHostRecordCap.
 * The default path checks the data type, then the operation bit, stores the host's record, has
 * ReadBlock fill the host's buffer and hands the record back.
 */
#include "capabilities/imagetone/ImagetoneBlock.h"

namespace ov {

u32 COvImagetoneBlockCap::GetDefault(TARNData data) {
    if ((Operations() & kOvTARNCapOperation_GetDefault) == 0) {
        Error().Set(kOvErrorKind_NotPermitted, Links().Location(__LINE__));
        return kOvStep_Failed;
    }
    // Stored first because ReadBlock works on the stored record, not on the host's pointer.
    if (!SetData(HostPointer(data))) return kOvStep_Failed;
    // Kind 112 still hands the record back.
    if (!ReadBlock(true) && ToleratedStep() != kOvStep_Done) return kOvStep_Failed;
    HandBack(data);
    return kOvStep_Done;
}

u32 COvImagetoneBlockCap::Operation(u32 command, u32 dataType, TARNData data, OvTask* task) {
    if (command != kOvTARNCommand_CapGetDefault) return COvHostRecordCap::Operation(command, dataType, data, task);
    if (dataType != kOvTARNDataType_GenericPtr) {
        Error().Set(kOvErrorKind_WrongDataType, Links().Location(__LINE__));
        return kOvStep_Failed;
    }
    return GetDefault(data);
}

}  // namespace ov
