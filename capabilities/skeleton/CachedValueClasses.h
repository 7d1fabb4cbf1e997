#pragma once
// The classes that keep a cached current value of their own: those whose value getter answers it
// instead of the list entry, and those whose cached value starts unset (0xFFFFFFFF) until the
// first read or write.
#include "base/OvTypes.h"

namespace ov {

inline constexpr u32 kOvCachedValueUnset = 0xFFFFFFFFu;

struct CachedValueClass {
    u32 classId;
    bool startsUnset;
    bool getterAnswersIt;
};

// Null for a class without a cached value of its own.
const CachedValueClass* FindCachedValueClass(u32 classId);

}  // namespace ov
