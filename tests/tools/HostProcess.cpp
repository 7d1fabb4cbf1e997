/*
 * Runs a program from the test module's own folder as a child process and gives back its exit code
 * and everything it printed. The child's standard output and error go to one log file, which is
 * read back whole once the wait ends. Small file helpers supply that reading and the temporary
 * folders, and failures come back as empty results or as codes from 1000 up instead of exceptions.
 */
#include "tests/tools/HostProcess.h"
#include "os/ModulePath.h"

namespace ov::testsupport {

namespace {
constexpr DWORD kHostTimeoutMs = 120000;
}  // namespace

std::vector<std::uint8_t> ReadWholeFile(const std::wstring& path) {
    std::vector<std::uint8_t> bytes;
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return bytes;
    LARGE_INTEGER size{};
    // An empty file, or one of 64 MiB or more, gives an empty vector, the same as one that cannot
    // be opened; the limit also keeps the size within ReadFile's DWORD count.
    if (GetFileSizeEx(file, &size) && size.QuadPart > 0 && size.QuadPart < (64ll << 20)) {
        bytes.resize(static_cast<std::size_t>(size.QuadPart));
        DWORD read = 0;
        if (!::ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr)) read = 0;
        bytes.resize(read);
    }
    CloseHandle(file);
    return bytes;
}

// The process id keeps test processes running side by side apart; run separates folders within one
// process, as in name1234_2.
std::wstring FreshFolder(const wchar_t* name, int run) {
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    const std::wstring folder =
        std::wstring(temp) + name + std::to_wstring(GetCurrentProcessId()) + L"_" + std::to_wstring(run);
    CreateDirectoryW(folder.c_str(), nullptr);
    return folder;
}

void RemoveFolder(const std::wstring& folder) {
    WIN32_FIND_DATAW found{};
    HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                DeleteFileW((folder + L"\\" + found.cFileName).c_str());
        } while (FindNextFileW(find, &found));
        FindClose(find);
    }
    RemoveDirectoryW(folder.c_str());
}

DWORD RunTool(const wchar_t* program, const std::wstring& arguments, const std::wstring& folder,
              const std::wstring& log, std::string& printed) {
    // The log handle must be inheritable, or the child could not write through it.
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE logFile = CreateFileW(log.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS, 0, nullptr);
    if (logFile == INVALID_HANDLE_VALUE) {
        printed = "cannot create the program's log, error " + std::to_string(GetLastError());
        return 1000;
    }
    std::wstring cmd = L"\"" + os::ThisModuleFolder() + L"\\" + program + L"\" " + arguments;
    STARTUPINFOW si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdOutput = logFile;
    si.hStdError = logFile;
    PROCESS_INFORMATION pi{};
    const BOOL started =
        CreateProcessW(nullptr, cmd.data(), nullptr, nullptr, TRUE, 0, nullptr, folder.c_str(), &si, &pi);
    // The parent's write handle has to go before ReadWholeFile, whose share mode admits no open
    // writer.
    CloseHandle(logFile);
    if (!started) return 1001;
    // Stays 1002 on a timeout; 1003 is only the killed process's own exit code.
    DWORD code = 1002;
    if (WaitForSingleObject(pi.hProcess, kHostTimeoutMs) == WAIT_OBJECT_0)
        GetExitCodeProcess(pi.hProcess, &code);
    else
        TerminateProcess(pi.hProcess, 1003);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    const std::vector<std::uint8_t> text = ReadWholeFile(log);
    printed.assign(text.begin(), text.end());
    return code;
}

DWORD RunSampleHost(const std::wstring& arguments, const std::wstring& folder, const std::wstring& log,
                    std::string& printed) {
    return RunTool(L"camlet_host.exe", arguments, folder, log, printed);
}

}  // namespace ov::testsupport
