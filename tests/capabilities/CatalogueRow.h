#pragma once
// One property capability class as the capability catalogue describes it, for the tables of both factories.
#include "base/OvTypes.h"
#include "contracts/CapabilityIds.h"
#include "contracts/TarnConstants.h"

namespace ov::proptest {

struct CatalogueRow {
    u32 classId;
    const char* name;
    u32 capabilityId;
    u32 type;  // kOvTARNCapType_*
    u16 textId;
    u8 visibility;
    u8 operations;
};

// The header an array class's get answers, as the catalogue gives it: element kind, count, the three
// dimensions, element size and bits per element. A count of 0 stands for a block the camera sizes (a
// byte block whose count, at least 1, is its first dimension).
struct ArrayShape {
    u32 classId;
    u32 elementKind;  // kOvTARNArrayElement_*
    u32 elementCount;
    u32 dimension1;
    u32 dimension2;
    u32 dimension3;
    u16 elementSize;
    u16 bitsPerElement;
};

// A sibling moved from its value at rest (0) to another.
struct SiblingAt {
    u32 capabilityId = 0;  // 0: no more
    i32 value = 0;
};
inline constexpr int kMaxMovedSiblings = 5;

// The siblings a class needs moved before it offers every operation of its catalogue row (many classes
// withhold their Set or Start in some states); a class without such a row offers them at rest.
struct OfferingState {
    u32 capabilityId;  // the class's, as its catalogue row names it
    SiblingAt siblings[kMaxMovedSiblings];
};

// The capability types by the names the tables use.
namespace catalogue {
inline constexpr u32 kProcess = kOvTARNCapType_Process;
inline constexpr u32 kBoolean = kOvTARNCapType_Boolean;
inline constexpr u32 kUnsigned = kOvTARNCapType_Unsigned;
inline constexpr u32 kFloat = kOvTARNCapType_Float;
inline constexpr u32 kPoint = kOvTARNCapType_Point;
inline constexpr u32 kString = kOvTARNCapType_String;
inline constexpr u32 kDateTime = kOvTARNCapType_DateTime;
inline constexpr u32 kArray = kOvTARNCapType_Array;
inline constexpr u32 kEnum = kOvTARNCapType_Enum;
inline constexpr u32 kRange = kOvTARNCapType_Range;
inline constexpr u32 kGeneric = kOvTARNCapType_Generic;
// Array headers: six text cells of 256 bytes (preset names); a byte block the camera sizes.
inline constexpr u32 kTextCells = kOvTARNArrayElement_Text;
inline constexpr u32 kBytes = kOvTARNArrayElement_Byte;
}  // namespace catalogue

}  // namespace ov::proptest
