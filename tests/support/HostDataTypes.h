#pragma once
// What a well-behaved host passes with a capability of each type.
#include <cstdint>

#include "contracts/TarnConstants.h"

namespace ov::testsupport {

// The data type a capability of this type takes, as a well-behaved host passes it.
inline std::uint32_t HostDataTypeOf(std::uint32_t capType) {
    switch (capType) {
    case kOvTARNCapType_Boolean:
        return kOvTARNDataType_BooleanPtr;
    case kOvTARNCapType_Integer:
        return kOvTARNDataType_IntegerPtr;
    case kOvTARNCapType_Unsigned:
        return kOvTARNDataType_UnsignedPtr;
    case kOvTARNCapType_Float:
        return kOvTARNDataType_FloatPtr;
    case kOvTARNCapType_Point:
        return kOvTARNDataType_PointPtr;
    case kOvTARNCapType_Size:
        return kOvTARNDataType_SizePtr;
    case kOvTARNCapType_String:
        return kOvTARNDataType_StringPtr;
    case kOvTARNCapType_DateTime:
        return kOvTARNDataType_DateTimePtr;
    case kOvTARNCapType_Callback:
        return kOvTARNDataType_CallbackPtr;
    case kOvTARNCapType_Array:
        return kOvTARNDataType_ArrayPtr;
    case kOvTARNCapType_Enum:
        return kOvTARNDataType_EnumPtr;
    case kOvTARNCapType_Range:
        return kOvTARNDataType_RangePtr;
    case kOvTARNCapType_Generic:
        return kOvTARNDataType_GenericPtr;
    default:
        return kOvTARNDataType_Null;
    }
}

}  // namespace ov::testsupport
