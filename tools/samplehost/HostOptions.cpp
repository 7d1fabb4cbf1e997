/*
 * Defines the command line of the sample host and settles which module file it loads. One table,
 * kOptions, drives both ParseOptions and PrintHelp, and its setters write accepted values into
 * HostOptions. ModuleFilePath runs later on the filled options, so an empty module path can still
 * stand for the default.
 */
#include "tools/samplehost/HostOptions.h"
#include "os/Library.h"
#include "os/ModulePath.h"
#include <windows.h>
#include <cstdio>

namespace ov::samplehost {

namespace {

constexpr wchar_t kDefaultModule[] = L"CamletB.tnx";
constexpr long kMaxFrames = 100000;

// A value naming a file or folder: anything but empty.
template <std::wstring HostOptions::*Field>
bool SetName(const wchar_t* value, HostOptions& options, std::wstring& problem) {
    return cli::ReadName(value, options.*Field, problem);
}

bool SetFrames(const wchar_t* value, HostOptions& options, std::wstring& problem) {
    long n = 0;
    // A rejected value returns before the assignment, so options.frames keeps what it had. The
    // upper limit of 100000 also makes the narrowing to int lossless.
    if (!cli::ReadWholeNumber(value, 1, kMaxFrames, n, problem)) return false;
    options.frames = static_cast<int>(n);
    return true;
}

bool SetVerbose(const wchar_t*, HostOptions& options, std::wstring&) {
    options.verbose = true;
    return true;
}

// The help texts repeat the default module, the frame limit and the default of 10 by hand, so they
// must be edited along with kDefaultModule, kMaxFrames and HostOptions::frames.
constexpr cli::Option<HostOptions> kOptions[] = {
    {L"--module", nullptr, "FILE",
     "the module to open (default CamletB.tnx). A file name alone, such as\n"
     "Camlet.tnx, is the module beside camlet_host.exe; a path such as\n"
     "..\\modules\\Camlet.tnx or C:\\modules\\Camlet.tnx is taken from the current folder.",
     &SetName<&HostOptions::modulePath>},
    {L"--frames", nullptr, "N",
     "live-view pictures to read, 1 to 100000 (default 10); the last is written\n"
     "as liveview.jpg.",
     &SetFrames},
    {L"--out", nullptr, "FOLDER", "where the pictures are written, made when missing (default: the current\nfolder).",
     &SetName<&HostOptions::outFolder>},
    {L"--verbose", nullptr, nullptr, "print every event the module sends.", &SetVerbose},
    {L"--help", L"-h", nullptr, "print this text and end.", nullptr},
};

}  // namespace

CommandLine ParseOptions(int argc, wchar_t** argv, HostOptions& options, std::wstring& problem) {
    return cli::ParseCommandLine(kOptions, argc, argv, options, problem);
}

void PrintHelp() {
    std::printf(
        "camlet_host: a sample host of the camera-control modules.\n"
        "\n"
        "It opens a module through its entry point TARNEntryPoint, lists the connected cameras, opens the\n"
        "first, prints the capabilities of module and camera with their values, acquires the newest picture\n"
        "the camera announced while it was open (NAME.JPG as the camera gave it, its thumbnail as\n"
        "NAME_thumb.ppm), then runs live view and writes the last picture as liveview.jpg.\n"
        "\n");
    cli::PrintUsage("camlet_host", kOptions);
    std::printf(
        "\n"
        "Exit code: 0 when every step succeeded, 1 when one failed (each step that fails says why),\n"
        "2 for bad arguments.\n");
}

std::wstring ModuleFilePath(const HostOptions& options) {
    const std::wstring name = options.modulePath.empty() ? kDefaultModule : options.modulePath;
    // A plain name is tied to the folder of the host itself, so the result does not depend on the
    // current folder.
    if (os::Library::IsPlainFileName(name)) return os::ThisModuleFolder() + L"\\" + name;
    // A path is taken from the current folder, as every command-line tool takes one.
    std::wstring full(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetFullPathNameW(name.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
        // When Windows cannot resolve the path, the name is returned as given and the later load
        // reports the problem.
        if (n == 0) return name;
        // On success the result is the length without the NUL, hence less than the buffer size.
        // Otherwise it is the size needed including the NUL, so a 300-character path returns 301,
        // the buffer grows to 301 and the next call returns 300.
        if (n < full.size()) {
            full.resize(n);
            return full;
        }
        full.resize(n);
    }
}

}  // namespace ov::samplehost
