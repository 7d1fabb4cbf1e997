#include "tools/bench/WebcamBenchOptions.h"
#include <cstdio>

namespace ov::bench {

using namespace cli;

namespace {

constexpr long kMaxSeconds = 3600;

bool SetSeconds(const wchar_t* value, WebcamBenchOptions& options, std::wstring& problem) {
    long n = 0;
    if (!ReadWholeNumber(value, 1, kMaxSeconds, n, problem)) return false;
    options.seconds = static_cast<int>(n);
    return true;
}

bool SetUnannounced(const wchar_t*, WebcamBenchOptions& options, std::wstring&) {
    options.unannounced = true;
    return true;
}

constexpr Option<WebcamBenchOptions> kOptions[] = {
    {L"--seconds", nullptr, "N", "how long each measured phase lasts, 1 to 3600 (default 10).", &SetSeconds},
    {L"--unannounced", nullptr, nullptr,
     "plug the camera in without the system's device-change message, as a\n"
     "camera reached over the network may appear (default: with it).",
     &SetUnannounced},
    {L"--help", L"-h", nullptr, "print this text and end.", nullptr},
};

}  // namespace

CommandLine ParseWebcamBenchOptions(int argc, wchar_t** argv, WebcamBenchOptions& options, std::wstring& problem) {
    return ParseCommandLine(kOptions, argc, argv, options, problem);
}

void PrintWebcamBenchHelp() {
    std::printf(
        "webcam_bench: the webcam filter as a capture application runs it.\n"
        "\n"
        "ICaptureGraphBuilder2 renders the capture pin of \"Orvel Livefeed\" (ovlivefeed.ax beside it,\n"
        "with the modules, OvtPTP.dll and ovdevtool.exe) through a Sample Grabber into the default video\n"
        "renderer, with the graph's own clock. It prints:\n"
        "  1. no camera: frames per second and the process's CPU (cores) while the placeholder streams;\n"
        "  2. a simulated camera plugged in while the graph runs: the time until the first live frame;\n"
        "  3. with the camera: frames per second and CPU while live pictures stream.\n"
        "A benchmark, run by hand.\n"
        "\n");
    PrintUsage("webcam_bench", kOptions);
    std::printf(
        "\n"
        "Exit code: 0 when every phase was measured, 1 when a step failed (it says which), 2 for bad\n"
        "arguments.\n");
}

}  // namespace ov::bench
