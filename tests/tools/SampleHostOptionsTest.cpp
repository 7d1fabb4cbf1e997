// The sample host's command line as a newcomer meets it: --help, a bad value, a module path taken from
// the current folder, and a module file that cannot be used, each said in words. No camera is needed:
// every case ends before the host looks for one.
#include "os/ModulePath.h"
#include "tests/tools/HostProcess.h"
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace {

using ov::testsupport::FreshFolder;
using ov::testsupport::RemoveFolder;
using ov::testsupport::RunSampleHost;

std::string Narrow(const std::wstring& text) {
    const int n =
        WideCharToMultiByte(CP_ACP, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_ACP, 0, text.c_str(), static_cast<int>(text.size()), narrow.data(), n, nullptr, nullptr);
    return narrow;
}

// %B stands for the host's own folder, %T for the folder a case runs in.
std::string Expand(std::string text, const std::string& bin, const std::string& here) {
    for (const auto& [token, value] : {std::pair<std::string, std::string>{"%B", bin}, {"%T", here}}) {
        for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + value.size()))
            text.replace(at, token.size(), value);
    }
    return text;
}

bool WriteText(const std::wstring& path, const char* text) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const BOOL ok = WriteFile(file, text, static_cast<DWORD>(strlen(text)), &written, nullptr);
    CloseHandle(file);
    return ok;
}

}  // namespace

TEST(SampleHostOptions, HelpBadValuesAndUnusableModulesAreSaidInWords) {
    enum Folder { Host, Temp };  // where a case runs: the host's own folder, or a temporary one
    const struct {
        const wchar_t* arguments;
        Folder runIn;
        DWORD exitCode;
        const char* shows[4];  // each must appear in what the host printed
    } kCases[] = {
        // --help: what the program does and each option, and no attempt to run.
        {L"--help", Host, 0, {"lists the connected cameras", "live view", "--module FILE", "--frames N"}},
        {L"-h", Host, 0, {"usage: camlet_host", "--out FOLDER", "--verbose", "Exit code"}},
        // A bad value names the option and what was wrong with it.
        {L"--frames abc", Host, 2, {"--frames: \"abc\" is not a whole number", "--help"}},
        {L"--frames 12x", Host, 2, {"--frames: \"12x\" is not a whole number"}},
        {L"--frames 0", Host, 2, {"--frames: 0 is out of range (1 to 100000)"}},
        {L"--frames 99999999999999999999", Host, 2, {"--frames: 99999999999999999999 is out of range"}},
        {L"--frames", Host, 2, {"--frames needs a value"}},
        {L"--verbose --module", Host, 2, {"--module needs a value"}},
        {L"--module \"\"", Host, 2, {"--module: the value is empty"}},
        {L"--out \"\"", Host, 2, {"--out: the value is empty"}},
        {L"--fast", Host, 2, {"unknown option --fast"}},
        {L"CamletB.tnx", Host, 2, {"unexpected argument CamletB.tnx"}},
        // A module that cannot be used says why, with the path it tried; a file name alone is the host's.
        {L"--module NoSuch.tnx", Temp, 1, {"module file: %B\\NoSuch.tnx", "not found"}},
        {L"--module OvtPTP.dll", Host, 1, {"not a module of this system: no entry point TARNEntryPoint"}},
        // A relative path is taken from the current folder, not from the host's.
        {L"--module sub\\NoSuch.tnx", Temp, 1, {"module file: %T\\sub\\NoSuch.tnx", "not found"}},
        {L"--module .\\text.tnx", Temp, 1, {"module file: %T\\text.tnx", "not loadable: not a DLL for 64-bit"}},
        {L"--module .", Temp, 1, {"module file: %T", "a folder, not a module file"}},
    };
    const std::wstring bin = ov::os::ThisModuleFolder();
    const std::wstring temp = FreshFolder(L"ov_hostoptions_", 0);
    ASSERT_TRUE(WriteText(temp + L"\\text.tnx", "a text file, not a module\n"));
    const std::wstring logs = FreshFolder(L"ov_hostoptions_log_", 0);
    for (const auto& c : kCases) {
        SCOPED_TRACE(Narrow(c.arguments));
        const std::wstring& folder = c.runIn == Host ? bin : temp;
        std::string printed;
        EXPECT_EQ(RunSampleHost(c.arguments, folder, logs + L"\\host.log", printed), c.exitCode) << printed;
        for (const char* shown : c.shows) {
            if (!shown) break;
            EXPECT_NE(printed.find(Expand(shown, Narrow(bin), Narrow(folder))), std::string::npos)
                << "missing: " << Expand(shown, Narrow(bin), Narrow(folder)) << "\n"
                << printed;
        }
    }
    RemoveFolder(temp);
    RemoveFolder(logs);
}
