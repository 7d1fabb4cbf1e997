/*
 * Reads webcam_bench's arguments into a WebcamBenchOptions and prints its help, with kOptions as
 * the single list of options behind both. One option carries a checked number, and two are flags
 * whose mere presence sets a bool.
 */
#include "tools/bench/WebcamBenchOptions.h"
#include <cstdio>

namespace ov::bench {

using namespace cli;

namespace {

// An hour per phase. The benchmark turns seconds into milliseconds in a DWORD, and 3600 * 1000 =
// 3,600,000 fits easily; the help text below repeats the limit by hand.
constexpr long kMaxSeconds = 3600;

bool SetSeconds(const wchar_t* value, WebcamBenchOptions& options, std::wstring& problem) {
    long n = 0;
    // The lower limit of 1 matters: the benchmark divides by the seconds to get its growth per
    // minute, so 0 must not get through.
    if (!ReadWholeNumber(value, 1, kMaxSeconds, n, problem)) return false;
    options.seconds = static_cast<int>(n);
    return true;
}

// A flag has no text to check, so the value and the problem string go unused and the setter cannot
// fail; giving it twice changes nothing.
bool SetUnannounced(const wchar_t*, WebcamBenchOptions& options, std::wstring&) {
    options.unannounced = true;
    return true;
}

bool SetWithoutCamera(const wchar_t*, WebcamBenchOptions& options, std::wstring&) {
    options.withoutCamera = true;
    return true;
}

// A null third entry means the option takes no value, as for the two flags and --help.
constexpr Option<WebcamBenchOptions> kOptions[] = {
    {L"--seconds", nullptr, "N", "how long each measured phase lasts, 1 to 3600 (default 10).", &SetSeconds},
    {L"--unannounced", nullptr, nullptr,
     "plug the camera in without the system's device-change message, as a\n"
     "camera reached over the network may appear (default: with it).",
     &SetUnannounced},
    {L"--without-camera", nullptr, nullptr,
     "run only the two phases without a camera, for their memory and handles\n"
     "(e.g. with --seconds 600: ten minutes each).",
     &SetWithoutCamera},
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
        "  1. no camera: frames per second and the process's CPU (cores) while the placeholder streams,\n"
        "     and what its memory (private bytes, busy heap bytes) grows by per minute, and its handles;\n"
        "  2. the same while the system lists a camera that the transport does not offer;\n"
        "  3. a simulated camera plugged in while the graph runs: the time until the first live frame;\n"
        "  4. with the camera: frames per second, CPU and the longest gap between two frames while live\n"
        "     pictures stream, alone and with one and with two more instances of the filter waiting beside\n"
        "     it in graphs of their own.\n"
        "A benchmark, run by hand.\n"
        "\n");
    // Printed from the table between the two fixed texts, so a new row shows up in the help
    // without a change here.
    PrintUsage("webcam_bench", kOptions);
    std::printf(
        "\n"
        "Exit code: 0 when every phase was measured, 1 when a step failed (it says which), 2 for bad\n"
        "arguments.\n");
}

}  // namespace ov::bench
