#pragma once
// Status words of QueryInterface, QueryParent and CreateInstance (the COM values, kept as i32).
#include "base/OvTypes.h"

namespace ov {
constexpr i32 kOvS_OK = 0;
constexpr i32 kOvE_NoInterface = static_cast<i32>(0x80004002u);
constexpr i32 kOvE_Unexpected = static_cast<i32>(0x8000FFFFu);
constexpr i32 kOvE_OutOfMemory = static_cast<i32>(0x8007000Eu);
constexpr i32 kOvE_ClassNotRegistered = static_cast<i32>(0x80040154u);
}  // namespace ov
