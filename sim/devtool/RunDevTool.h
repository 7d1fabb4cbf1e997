#pragma once
// Runs the simulator's device tool (ovdevtool.exe beside the calling program) to plug the simulated
// camera in for the system or take it out again; answers the tool's exit code (1000: it could not
// start, 1001: no exit code).
#include "os/ModulePath.h"
#include <windows.h>
#include <string>

namespace ov::sim {

inline DWORD RunDevTool(const wchar_t* args) {
    std::wstring cmd = L"\"" + os::ThisModuleFolder() + L"\\ovdevtool.exe\" " + args;
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return 1000;
    WaitForSingleObject(pi.hProcess, 60000);
    DWORD code = 1001;
    GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return code;
}

}  // namespace ov::sim
