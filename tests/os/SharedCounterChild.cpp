// Second process for the shared-counter test: loads the DLL, adds argv[1] to the counter and
// then waits until the parent says it may go (the DLL must stay loaded while the parent reads).
#include "os/Library.h"
#include "os/ModulePath.h"
#include <windows.h>
#include <cstdlib>

int wmain(int argc, wchar_t** argv) {
    ov::os::Library lib;
    if (!lib.LoadFromFolder(ov::os::ThisModuleFolder(), L"os_shared_counter.dll")) return 2;
    auto inc = lib.Resolve<unsigned (*)()>("CounterIncrement");
    if (!inc) return 3;
    int n = argc > 1 ? _wtoi(argv[1]) : 1;
    for (int i = 0; i < n; ++i) inc();
    HANDLE go = OpenEventW(SYNCHRONIZE, FALSE, L"ov_os_test_child_go");
    HANDLE ready = OpenEventW(EVENT_MODIFY_STATE, FALSE, L"ov_os_test_child_ready");
    if (ready) SetEvent(ready);
    if (go) WaitForSingleObject(go, 10000);
    return 0;
}
