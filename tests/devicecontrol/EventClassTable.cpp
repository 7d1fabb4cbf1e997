// The event tests' class table: only the main object mediator, which is the test's fake.
#include "framework/interfaces/ClassFactory.h"
#include "tests/devicecontrol/EventWorld.h"

namespace ov {
i32 CreateInstance(u32 classId, u32 iid, void** out) {
    *out = nullptr;
    if (classId != kOvCLSID_MainObjectMediator || test::g_mediators == nullptr) return kOvE_ClassNotRegistered;
    return test::g_mediators->QueryInterface(iid, out);
}
}  // namespace ov
