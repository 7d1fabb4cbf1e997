/*
 * Holds the DLL's instance handle and its one shared lock, which is created on first use.
 */
#include "camfeed/ModuleState.h"

namespace ov::camfeed {

namespace {
HINSTANCE g_instance = nullptr;
}

HINSTANCE ModuleInstance() { return g_instance; }
void SetModuleInstance(HINSTANCE instance) { g_instance = instance; }

ov::os::CriticalSection& ModuleLock() {
    static ov::os::CriticalSection lock;
    return lock;
}

}  // namespace ov::camfeed
