#pragma once
#include "os/CriticalSection.h"
#include <windows.h>

namespace ov::camfeed {

// The filter DLL's instance handle (set by DllMain; null in a process that links the code statically).
HINSTANCE ModuleInstance();
void SetModuleInstance(HINSTANCE instance);

// The DLL-wide lock: guards the camera feed and the placeholder picture. Taken after a filter's lock.
ov::os::CriticalSection& ModuleLock();

}  // namespace ov::camfeed
