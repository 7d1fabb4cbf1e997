/*
 * Fetches a movie's position, count and total size through the object binding and hands them to
 * the host as one record. Initialize binds and reads once; each permitted CapGet reads again
 * before it answers.
 */
#include "framework/objectcaps/source/COvCapGetRecordingInfo.h"

#include <cstring>

#include "framework/capability/HostData.h"
#include "framework/interfaces/InterfaceIds.h"

namespace ov {

i32 COvCapGetRecordingInfo::QueryInterface(u32 iid, void** out) {
    if (iid == kOvIID_TransGeneric) return Answer(static_cast<IOvTransGeneric*>(this), out);
    return COvValueCap::QueryInterface(iid, out);
}

bool COvCapGetRecordingInfo::Initialize() {
    if (!binding_.Bind(*this)) return false;
    SetDescription(CapabilityDescription{kOvCapId_GetRecordingInfo, 5, kOvTARNCapOperation_Get, 28870});
    return ReadFromDevice();
}

// The stored record changes only after the call succeeds, so a failed read leaves the earlier
// values.
bool COvCapGetRecordingInfo::ReadFromDevice() {
    DeviceValueRecord request = binding_.Request();
    if (!binding_.Control()->GetRecordingInfo(&request)) return binding_.CopyDeviceError(*this);
    RecordingInfoArea area{};
    // The answer's bytes are copied into a typed area, which avoids reading the value field
    // through an unrelated pointer type.
    std::memcpy(&area, &request.value, sizeof area);
    value_.position = static_cast<u32>(area.position);
    value_.count = static_cast<u32>(area.count);
    value_.totalSize = static_cast<u64>(area.totalSize);
    return true;
}

bool COvCapGetRecordingInfo::SetData(const void* data) {
    if (data == nullptr) return Fail(kOvErrorKind_BadValue), false;
    std::memcpy(&value_, data, sizeof value_);
    if (Subject().Notify(kOvCapId_GetRecordingInfo, 1)) return true;
    Error().CopyFrom(&Subject());
    return false;
}

u32 COvCapGetRecordingInfo::Operation(u32 command, u32 dataType, TARNData data, OvTask*) {
    if (dataType != kOvTARNDataType_GenericPtr) return Fail(kOvErrorKind_WrongDataType);
    if (command != kOvTARNCommand_CapGet || (Operations() & kOvTARNCapOperation_Get) == 0) {
        return Fail(kOvErrorKind_NotPermitted);
    }
    if (data == 0) return Fail(kOvErrorKind_BadValue);
    SetData(HostPointer(data));  // as the host's record stands; what follows decides
    // If the read fails with a tolerated error, value_ still holds what SetData took from the
    // host, so the host gets its own record back.
    if (!ReadFromDevice() && ToleratedStep() != kOvStep_Done) return kOvStep_Failed;
    WriteHost(data, value_);
    return kOvStep_Done;
}

}  // namespace ov
