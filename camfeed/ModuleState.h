#pragma once
#include "os/CriticalSection.h"
#include <windows.h>

namespace ov::camfeed {

// The filter DLL's instance handle (set by DllMain; null in a process that links the code statically).
HINSTANCE ModuleInstance();
void SetModuleInstance(HINSTANCE instance);

// The DLL-wide lock: guards what the filter instances share (InstanceShare), taken after a filter's lock
// and a feed's, for a moment each time; no module call runs under it.
ov::os::CriticalSection& ModuleLock();

}  // namespace ov::camfeed
