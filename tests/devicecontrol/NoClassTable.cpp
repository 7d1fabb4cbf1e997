// These tests make no framework object through the class table.
#include "framework/interfaces/ClassFactory.h"

namespace ov {
i32 CreateInstance(u32, u32, void** out) {
    *out = nullptr;
    return kOvE_ClassNotRegistered;
}
}  // namespace ov
