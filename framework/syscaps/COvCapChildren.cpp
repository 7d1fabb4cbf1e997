#include "framework/syscaps/COvCapChildren.h"

#include <cstring>
#include <vector>

#include "framework/capability/HostData.h"
#include "framework/core/SourceUnits.h"
#include "framework/interfaces/IOvChildManager.h"
#include "framework/interfaces/InterfaceIds.h"

namespace ov {

namespace {
constexpr u16 kIdSize = sizeof(u32);
}

u32 COvCapChildren::Operation(u32 command, u32 dataType, TARNData data, OvTask*) {
    OvRef<IOvChildManager> children(OwnerAs<IOvChildManager>(kOvIID_ChildManager));
    if (!children) return FailStep(kOvErrorKind_Unexpected, OV_LOC(kOvUnit_SystemCaps));
    OvRef<IOvIDIterator> ids(children->NewIdIterator());
    if (!ids) return FailStep(kOvErrorKind_OutOfMemory, OV_LOC(kOvUnit_SystemCaps));

    if (command != kOvTARNCommand_CapGet && command != kOvTARNCommand_CapGetArray) {
        return FailStep(kOvErrorKind_NotPermitted, OV_LOC(kOvUnit_SystemCaps));
    }
    if (dataType != kOvTARNDataType_EnumPtr) return FailStep(kOvErrorKind_WrongDataType, OV_LOC(kOvUnit_SystemCaps));
    if (data == 0) return FailStep(kOvErrorKind_BadValue, OV_LOC(kOvUnit_SystemCaps));
    TARNEnumRecord record = ReadHost<TARNEnumRecord>(data);

    if (command == kOvTARNCommand_CapGet) {
        if (!children->Enumerate()) {
            Error().CopyFrom(children.get());
            return kOvStep_Failed;
        }
        record.elementKind = kOvTARNEnumElement_Unsigned;
        record.elementCount = ids->Count();  // the iterator sees the enumeration's result
        record.currentIndex = 0;
        record.defaultIndex = 0;
        record.elementSize = kIdSize;
        WriteHost(data, record);  // the element pointer goes back as the host set it
        return kOvStep_Done;
    }

    if (record.elementCount != ids->Count()) return FailStep(kOvErrorKind_SizeMismatch, OV_LOC(kOvUnit_SystemCaps));
    if (record.elementKind != kOvTARNEnumElement_Unsigned || record.elementSize != kIdSize) {
        return FailStep(kOvErrorKind_WrongDataType, OV_LOC(kOvUnit_SystemCaps));
    }
    if (record.elementCount != 0 && record.elements == nullptr) {
        return FailStep(kOvErrorKind_BadValue, OV_LOC(kOvUnit_SystemCaps));
    }
    auto* out = static_cast<unsigned char*>(record.elements);
    for (u32 i = 0; !ids->AtEnd() && i < record.elementCount; ids->Next(), ++i) {
        const u32 id = ids->Current();
        std::memcpy(out + i * kIdSize, &id, kIdSize);
    }
    return kOvStep_Done;
}

}  // namespace ov
