#pragma once
// Runs the simulator's device tool (ovdevtool.exe beside the calling program) to plug the simulated
// camera in for the system or take it out again; answers the tool's exit code (1000: it could not
// start, 1001: no exit code). What the tool prints on success (remove's counts) is dropped, so that it
// does not land among the caller's own output; what it says of a failure still reaches the caller's
// error output.
#include "os/ModulePath.h"
#include <windows.h>
#include <string>

namespace ov::sim {

inline DWORD RunDevTool(const wchar_t* args) {
    std::wstring cmd = L"\"" + os::ThisModuleFolder() + L"\\ovdevtool.exe\" " + args;
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE nowhere = CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING,
                                 0, nullptr);
    HANDLE errors = nullptr;
    DuplicateHandle(GetCurrentProcess(), GetStdHandle(STD_ERROR_HANDLE), GetCurrentProcess(), &errors, 0, TRUE,
                    DUPLICATE_SAME_ACCESS);
    STARTUPINFOW si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdOutput = nowhere;
    si.hStdError = errors;
    PROCESS_INFORMATION pi{};
    const BOOL started = CreateProcessW(nullptr, cmd.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi);
    if (nowhere != INVALID_HANDLE_VALUE) CloseHandle(nowhere);
    if (errors) CloseHandle(errors);
    if (!started) return 1000;
    WaitForSingleObject(pi.hProcess, 60000);
    DWORD code = 1001;
    GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return code;
}

}  // namespace ov::sim
