#pragma once
// The sample programs (camlet_host.exe, livefeed_capture.exe) run as a user runs them, from the tests' own
// folder, with their output captured.
#include <windows.h>
#include <cstdint>
#include <string>
#include <vector>

namespace ov::testsupport {

// The whole file; empty when it cannot be read (or is beyond 64 MiB).
std::vector<std::uint8_t> ReadWholeFile(const std::wstring& path);

// A folder of its own in the temporary folder for each run (a removed folder's name may not be free
// again at once), and its removal with the files in it.
std::wstring FreshFolder(const wchar_t* name, int run);
void RemoveFolder(const std::wstring& folder);

// Runs a program beside the test (such as livefeed_capture.exe) with the arguments in the folder; both its
// streams go to the log file, whose text lands in printed. Answers the exit code, or 1000 and above when
// it could not run or did not end in time.
DWORD RunTool(const wchar_t* program, const std::wstring& arguments, const std::wstring& folder,
              const std::wstring& log, std::string& printed);

// RunTool of camlet_host.exe.
DWORD RunSampleHost(const std::wstring& arguments, const std::wstring& folder, const std::wstring& log,
                    std::string& printed);

}  // namespace ov::testsupport
