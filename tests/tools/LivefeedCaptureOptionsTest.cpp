// The capture program's command line as a newcomer meets it: --help, and each bad argument named with
// its option and what was wrong, before any device is looked for; a device that is not there is named.
#include "os/ModulePath.h"
#include "tests/tools/HostProcess.h"
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

using ov::testsupport::FreshFolder;
using ov::testsupport::RemoveFolder;
using ov::testsupport::RunTool;

TEST(LivefeedCaptureOptions, HelpAndBadArgumentsAreSaidInWords) {
    const struct {
        const wchar_t* arguments;
        DWORD exitCode;
        const char* shows[4];  // each must appear in what the program printed
    } kCases[] = {
        // --help: what the program does and each option, and no attempt to capture.
        {L"--help", 0, {"usage: livefeed_capture", "--device NAME", "--frames N", "--keep K"}},
        {L"-h", 0, {"takes frames from a webcam", "--out FILE", "regsvr32 ovlivefeed.ax", "Exit code"}},
        // A bad value names the option and what was wrong with it.
        {L"--frames abc", 2, {"--frames: \"abc\" is not a whole number", "livefeed_capture --help lists the options"}},
        {L"--frames 0", 2, {"--frames: 0 is out of range (1 to 100000)"}},
        {L"--keep -1", 2, {"--keep: -1 is out of range (0 to 100000)"}},
        {L"--frames 3 --keep 4", 2, {"--keep: 4 is more than the frames taken (3)"}},
        {L"--out", 2, {"--out needs a value"}},
        {L"--device \"\"", 2, {"--device: the value is empty"}},
        {L"--fast", 2, {"unknown option --fast"}},
        {L"frames.bmp", 2, {"unexpected argument frames.bmp"}},
        // A device that is not listed is named, not a bare failure code.
        {L"--device \"No Such Camera\" --frames 1", 1, {"no video-input device is named \"No Such Camera\""}},
    };
    const std::wstring logs = FreshFolder(L"ov_captureoptions_", 0);
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.arguments);
        std::string printed;
        EXPECT_EQ(
            RunTool(L"livefeed_capture.exe", c.arguments, ov::os::ThisModuleFolder(), logs + L"\\capture.log", printed),
            c.exitCode)
            << printed;
        for (const char* shown : c.shows) {
            if (!shown) break;
            EXPECT_NE(printed.find(shown), std::string::npos) << "missing: " << shown << "\n" << printed;
        }
    }
    RemoveFolder(logs);
}
