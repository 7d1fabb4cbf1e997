// A test program that crashes says where and ends at once with the exception code, instead of
// printing nothing or waiting for the system's crash debugger.
#include "os/ModulePath.h"
#include <gtest/gtest.h>
#include <windows.h>
#include <string>

namespace {

// What one run left behind. The ended flag stays false when the temporary file could not be made,
// when the process did not start and when it ran past the time limit, so check it before trusting
// exitCode.
struct CrasherRun {
    DWORD exitCode = 0;
    bool ended = false;
    std::string output;
};

// The crasher's output goes to a file: a pipe would stay open as long as a crash debugger it started.
CrasherRun RunCrasher() {
    CrasherRun run;
    wchar_t folder[MAX_PATH] = {}, path[MAX_PATH] = {};
    if (!GetTempPathW(MAX_PATH, folder) || !GetTempFileNameW(folder, L"ovc", 0, path)) return run;
    // TRUE makes the handle inheritable. Together with the inherit argument of CreateProcessW it
    // lets the child write to this file as its standard output and error.
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    // Sharing read, write and delete lets the file be reopened and deleted below even if some
    // process still holds the inherited handle.
    HANDLE file = CreateFileW(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &inherit,
                              CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return run;
    STARTUPINFOW si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    si.hStdOutput = file;
    si.hStdError = file;
    std::wstring cmd = L"\"" + ov::os::ThisModuleFolder() + L"\\harness_crasher.exe\"";
    PROCESS_INFORMATION pi{};
    // The command line is passed as a writable buffer because CreateProcessW may modify it in
    // place.
    const BOOL started = CreateProcessW(nullptr, cmd.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi);
    CloseHandle(file);
    if (started) {
        run.ended = WaitForSingleObject(pi.hProcess, 60000) == WAIT_OBJECT_0;
        // Read before TerminateProcess, so a run that timed out reports STILL_ACTIVE rather than
        // the 1 given to the kill.
        GetExitCodeProcess(pi.hProcess, &run.exitCode);
        if (!run.ended) TerminateProcess(pi.hProcess, 1);
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
    }
    HANDLE in = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, 0, nullptr);
    if (in != INVALID_HANDLE_VALUE) {
        char buffer[4096];
        DWORD n = 0;
        while (ReadFile(in, buffer, sizeof buffer, &n, nullptr) && n > 0) run.output.append(buffer, n);
        CloseHandle(in);
    }
    DeleteFileW(path);
    return run;
}

TEST(CrashReport, NamesTheExceptionTheTestAndThePlaceAndEndsWithTheCode) {
    const CrasherRun run = RunCrasher();
    ASSERT_TRUE(run.ended) << run.output;
    EXPECT_EQ(run.exitCode, static_cast<DWORD>(EXCEPTION_ACCESS_VIOLATION)) << run.output;
    EXPECT_NE(run.output.find("*** crash: exception 0xc0000005"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("(write to 0x0)"), std::string::npos) << run.output;
    // The fault happens in a thread the test started, not in the test's own, yet the report must
    // still name the running test.
    EXPECT_NE(run.output.find("*** during Crasher.FaultsInAThread"), std::string::npos) << run.output;
    // Just the module and the start of the offset are compared, since the digits change with every
    // build.
    EXPECT_NE(run.output.find("*** at harness_crasher.exe+0x"), std::string::npos) << run.output;
}

}  // namespace
