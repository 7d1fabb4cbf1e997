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
}  // namespace catalogue

}  // namespace ov::proptest
