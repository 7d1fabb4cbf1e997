// The module file's loader entry: loading only counts process attaches.
#include <windows.h>

#include "framework/registry/ModuleRegistry.h"

static_assert(DLL_PROCESS_ATTACH == ov::kOvProcessAttach && DLL_PROCESS_DETACH == ov::kOvProcessDetach);

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    return ov::CountProcessAttach(instance, reason);
}
