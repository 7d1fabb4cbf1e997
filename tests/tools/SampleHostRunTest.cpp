// The sample host as a user runs it: camlet_host.exe on a plugged-in simulated camera of either family
// (CamletB.tnx, the default, or --module Camlet.tnx), once with a camera that announces the picture it
// just took and once with one that announces none. It must list, open, acquire what was announced and
// run live view, and leave the files it promises. The demo's two cameras hand it pictures that differ.
#include "os/ModulePath.h"
#include "tests/support/PluggedCamera.h"
#include "tests/tools/HostProcess.h"
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using ov::testsupport::FreshFolder;
using ov::testsupport::PluggedCamera;
using ov::testsupport::ReadWholeFile;
using ov::testsupport::RemoveFolder;
using ov::testsupport::RunSampleHost;

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Runs the host with the camera of the scenario; its output goes to a file beside the pictures.
DWORD RunHost(const std::wstring& scenario, const std::wstring& options, const std::wstring& out,
              std::string& printed) {
    const std::wstring bin = ov::os::ThisModuleFolder();
    SetEnvironmentVariableW(L"OV_SIM_SCENARIO", (bin + L"\\scenarios\\" + scenario).c_str());
    const DWORD code = RunSampleHost(options + L"--frames 3 --out \"" + out + L"\"", bin, out + L"\\host.log", printed);
    SetEnvironmentVariableW(L"OV_SIM_SCENARIO", nullptr);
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
        // A path to the module is taken from the current folder (the host runs in its own folder).
        {L"demo-newpicture.txt", L"--module ..\\bin\\CamletB.tnx ", L"", true, L"DSC_0002"},
        // The second family's picture lies in the camera's memory, which frees it once read through.
        {L"demo-curlew-newpicture.txt", L"--module Camlet.tnx ", L"--model curlew", true, L"CRL_0102"},
        {L"demo-curlew.txt", L"--module Camlet.tnx ", L"--model curlew", false, L"CRL_0102"},
    };
    int run = 0;
    std::vector<std::vector<std::uint8_t>> acquired;  // the announced pictures, as written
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
            acquired.push_back(ReadWholeFile(picturePath));
            EXPECT_TRUE(IsJpeg(acquired.back())) << printed;
            const std::vector<std::uint8_t> thumbnail = ReadWholeFile(thumbnailPath);
            const std::string header = "P6\n160 120\n255\n";
            ASSERT_EQ(thumbnail.size(), header.size() + 57600u) << printed;
            EXPECT_EQ(std::string(thumbnail.begin(), thumbnail.begin() + header.size()), header);
        } else {
            EXPECT_FALSE(Exists(picturePath));
            EXPECT_FALSE(Exists(thumbnailPath));
        }
        // Live view runs after the acquire: a camera event waiting behind the picture would stop it.
        EXPECT_TRUE(IsJpeg(ReadWholeFile(out + L"\\liveview.jpg"))) << printed;
        RemoveFolder(out);
    }
    // A newcomer comparing the two families' pictures sees two pictures, not one twice.
    ASSERT_EQ(acquired.size(), 3u);
    EXPECT_EQ(acquired[0], acquired[1]) << "the plover's picture, through two paths to its module";
    EXPECT_NE(acquired[0], acquired[2]) << "the plover's and the curlew's pictures are the same bytes";
}
