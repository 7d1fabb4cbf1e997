/*
 * Gives the host a list of child ids in two commands. CapGet refreshes the list and writes its
 * count and element size; the host then provides the room, and CapGetArray copies the ids into it.
 * Both work on the owner's child manager through one iterator, made before the list is refreshed.
 */
#include "framework/syscaps/COvCapChildren.h"

#include <cstring>

#include "framework/capability/HostData.h"
#include "framework/interfaces/InterfaceIds.h"

namespace ov {

namespace {
constexpr u16 kIdSize = sizeof(u32);
}

bool COvCapChildren::Enumerate(IOvChildManager& children) {
    if (children.Enumerate()) return true;
    Error().CopyFrom(&children);
    return false;
}

u32 COvCapChildren::Operation(u32 command, u32 dataType, TARNData data, OvTask*) {
    OvRef<IOvChildManager> children(OwnerAs<IOvChildManager>(kOvIID_ChildManager));
    if (!children) return FailStep(kOvErrorKind_Unexpected, OV_LOC(unit_));
    OvRef<IOvIDIterator> ids(children->NewIdIterator());
    if (!ids) return FailStep(kOvErrorKind_OutOfMemory, OV_LOC(unit_));

    if (command != kOvTARNCommand_CapGet && command != kOvTARNCommand_CapGetArray) {
        return FailStep(kOvErrorKind_NotPermitted, OV_LOC(unit_));
    }
    if (dataType != kOvTARNDataType_EnumPtr) return FailStep(kOvErrorKind_WrongDataType, OV_LOC(unit_));
    if (data == 0) return FailStep(kOvErrorKind_BadValue, OV_LOC(unit_));
    TARNEnumRecord record = ReadHost<TARNEnumRecord>(data);

    if (command == kOvTARNCommand_CapGet) {
        if (!Enumerate(*children.get())) return kOvStep_Failed;
        record.elementKind = kOvTARNEnumElement_Unsigned;
        record.elementCount = ids->Count();  // the iterator sees the enumeration's result
        record.currentIndex = 0;
        record.defaultIndex = 0;
        record.elementSize = kIdSize;
        WriteHost(data, record);  // the element pointer goes back as the host set it
        return kOvStep_Done;
    }

    if (enumerateForArray_ && !Enumerate(*children.get())) return kOvStep_Failed;
    // The host's count must still fit: if CapGet told 3 and a new enumeration finds 4, the command
    // fails before anything is written, and the host has to ask with CapGet again.
    if (record.elementCount != ids->Count()) return FailStep(kOvErrorKind_SizeMismatch, OV_LOC(unit_));
    if (record.elementKind != kOvTARNEnumElement_Unsigned || record.elementSize != kIdSize) {
        return FailStep(kOvErrorKind_WrongDataType, OV_LOC(unit_));
    }
    // An empty list needs no room, so a null pointer passes with count 0.
    if (record.elementCount != 0 && record.elements == nullptr) {
        return FailStep(kOvErrorKind_BadValue, OV_LOC(unit_));
    }
    auto* out = static_cast<unsigned char*>(record.elements);
    ids->Reset();  // the walk starts at the first id the enumeration left
    for (u32 i = 0; !ids->AtEnd() && i < record.elementCount; ids->Next(), ++i) {
        const u32 id = ids->Current();
        // Id i goes to byte i * 4, the third one to bytes 8 to 11; copying bytes asks no alignment
        // of the host's buffer.
        std::memcpy(out + i * kIdSize, &id, kIdSize);
    }
    return kOvStep_Done;
}

}  // namespace ov
