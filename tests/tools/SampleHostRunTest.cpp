// The sample host as a user runs it: camlet_host.exe on a plugged-in simulated camera of either family
// (CamletB.tnx, the default, or --module Camlet.tnx), once with a camera that announces the picture it
// just took and once with one that announces none. It must list, open, acquire what was announced and
// run live view, and leave the files it promises.
#include "os/ModulePath.h"
#include "tests/support/PluggedCamera.h"
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using ov::testsupport::PluggedCamera;

constexpr DWORD kHostTimeoutMs = 120000;

std::vector<std::uint8_t> ReadFile(const std::wstring& path) {
    std::vector<std::uint8_t> bytes;
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return bytes;
    LARGE_INTEGER size{};
    if (GetFileSizeEx(file, &size) && size.QuadPart > 0 && size.QuadPart < (64ll << 20)) {
        bytes.resize(static_cast<std::size_t>(size.QuadPart));
        DWORD read = 0;
        if (!::ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr)) read = 0;
        bytes.resize(read);
    }
    CloseHandle(file);
    return bytes;
}

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// A folder of its own for each run (a removed folder's name may not be free again at once).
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

// Runs the host with the camera of the scenario; its output goes to a file beside the pictures.
DWORD RunHost(const std::wstring& scenario, const std::wstring& options, const std::wstring& out,
              std::string& printed) {
    const std::wstring bin = ov::os::ThisModuleFolder();
    SetEnvironmentVariableW(L"OV_SIM_SCENARIO", (bin + L"\\scenarios\\" + scenario).c_str());
    const std::wstring log = out + L"\\host.log";
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE logFile = CreateFileW(log.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS, 0, nullptr);
    if (logFile == INVALID_HANDLE_VALUE) {
        printed = "cannot create the host's log, error " + std::to_string(GetLastError());
        return 1000;
    }
    std::wstring cmd = L"\"" + bin + L"\\camlet_host.exe\" " + options + L"--frames 3 --out \"" + out + L"\"";
    STARTUPINFOW si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdOutput = logFile;
    si.hStdError = logFile;
    PROCESS_INFORMATION pi{};
    const BOOL started = CreateProcessW(nullptr, cmd.data(), nullptr, nullptr, TRUE, 0, nullptr, bin.c_str(), &si, &pi);
    SetEnvironmentVariableW(L"OV_SIM_SCENARIO", nullptr);
    CloseHandle(logFile);
    if (!started) return 1001;
    DWORD code = 1002;
    if (WaitForSingleObject(pi.hProcess, kHostTimeoutMs) == WAIT_OBJECT_0)
        GetExitCodeProcess(pi.hProcess, &code);
    else
        TerminateProcess(pi.hProcess, 1003);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    const std::vector<std::uint8_t> text = ReadFile(log);
    printed.assign(text.begin(), text.end());
    return code;
}

bool IsJpeg(const std::vector<std::uint8_t>& bytes) {
    return bytes.size() > 4 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[bytes.size() - 2] == 0xFF &&
           bytes[bytes.size() - 1] == 0xD9;
}

}  // namespace

TEST(SampleHostRun, AcquiresTheAnnouncedPictureAndItsThumbnailThenRunsLiveView) {
    const struct {
        const wchar_t* scenario;
        const wchar_t* hostOptions;
        const wchar_t* plugOptions;  // the device tool's, for the camera's family
        bool announces;
        const wchar_t* picture;  // the announced picture's name, without its extension
    } kCameras[] = {
        {L"demo-newpicture.txt", L"", L"", true, L"DSC_0002"},
        {L"demo.txt", L"", L"", false, L"DSC_0002"},
        // The second family's picture lies in the camera's memory, which frees it once read through.
        {L"demo-curlew-newpicture.txt", L"--module Camlet.tnx ", L"--model curlew", true, L"CRL_0002"},
        {L"demo-curlew.txt", L"--module Camlet.tnx ", L"--model curlew", false, L"CRL_0002"},
    };
    int run = 0;
    for (const auto& c : kCameras) {
        SCOPED_TRACE(std::string(c.scenario, c.scenario + wcslen(c.scenario)));
        PluggedCamera camera(c.plugOptions);
        ASSERT_TRUE(camera.PlugIn());
        const std::wstring out = FreshFolder(L"ov_samplehost_", run++);
        std::string printed;
        EXPECT_EQ(RunHost(c.scenario, c.hostOptions, out, printed), 0u) << printed;

        const std::wstring picturePath = out + L"\\" + c.picture + L".JPG";
        const std::wstring thumbnailPath = out + L"\\" + c.picture + L"_thumb.ppm";
        if (c.announces) {
            EXPECT_TRUE(IsJpeg(ReadFile(picturePath))) << printed;
            const std::vector<std::uint8_t> thumbnail = ReadFile(thumbnailPath);
            const std::string header = "P6\n160 120\n255\n";
            ASSERT_EQ(thumbnail.size(), header.size() + 57600u) << printed;
            EXPECT_EQ(std::string(thumbnail.begin(), thumbnail.begin() + header.size()), header);
        } else {
            EXPECT_FALSE(Exists(picturePath));
            EXPECT_FALSE(Exists(thumbnailPath));
        }
        // Live view runs after the acquire: a camera event waiting behind the picture would stop it.
        EXPECT_TRUE(IsJpeg(ReadFile(out + L"\\liveview.jpg"))) << printed;
        RemoveFolder(out);
    }
}
