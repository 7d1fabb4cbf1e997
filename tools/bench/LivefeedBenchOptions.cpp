/*
 * Turns the arguments of livefeed_bench into its options and prints the help text. One table,
 * kOptions, drives both: the parser walks it to call the setter of an option, and the help lists
 * its entries, so an option added there reaches both. The setters write straight into the caller's
 * options, where whatever is not given keeps the struct's default.
 */
#include "tools/bench/LivefeedBenchOptions.h"
#include <cstdio>

namespace ov::bench {

using namespace cli;

namespace {

// Bounds --frames and --warmup alike, so their sum, at most 200000, fits the int the benchmark
// counts in. The help texts below spell the limit out and must change with it.
constexpr long kMaxFrames = 100000;

bool SetFamily(const wchar_t* value, LivefeedBenchOptions& options, std::wstring& problem) {
    return ReadChoice(value, kLivefeedFamilies, options.family, problem);
}

// The field is a template argument, so each instance is a plain function that fits the table like
// SetFamily.
template <int LivefeedBenchOptions::*Field>
bool SetCount(const wchar_t* value, LivefeedBenchOptions& options, std::wstring& problem) {
    long n = 0;
    // At least 1: the benchmark divides by frames, and its frame count is already 1 when first
    // compared with warmup, so a warmup of 0 would never mark the start.
    if (!ReadWholeNumber(value, 1, kMaxFrames, n, problem)) return false;
    options.*Field = static_cast<int>(n);
    return true;
}

constexpr Option<LivefeedBenchOptions> kOptions[] = {
    {L"--family", nullptr, "NAME",
     "the simulated camera: plover (through CamletB.tnx, 1024x768 pictures) or\n"
     "curlew (through Camlet.tnx, 640x480 pictures); default plover.",
     &SetFamily},
    {L"--frames", nullptr, "N", "frames measured, 1 to 100000 (default 300).", &SetCount<&LivefeedBenchOptions::frames>},
    {L"--warmup", nullptr, "N",
     "live frames let pass before the measured ones, 1 to 100000 (default 20).",
     &SetCount<&LivefeedBenchOptions::warmup>},
    {L"--help", L"-h", nullptr, "print this text and end.", nullptr},
};

}  // namespace

CommandLine ParseLivefeedBenchOptions(int argc, wchar_t** argv, LivefeedBenchOptions& options,
                                      std::wstring& problem) {
    return ParseCommandLine(kOptions, argc, argv, options, problem);
}

void PrintLivefeedBenchHelp() {
    std::printf(
        "livefeed_bench: how fast the webcam filter turns a simulated camera's live view into frames.\n"
        "\n"
        "It plugs in a simulated camera (OvtPTP.dll and ovdevtool.exe beside it), runs \"Orvel Livefeed\"\n"
        "(ovlivefeed.ax beside it, with the modules) into a Sample Grabber and a Null Renderer in a graph\n"
        "without a clock, and prints for the measured frames: frames per second, new camera pictures per\n"
        "second, CPU time per frame, and apart from it the time the simulated camera spent making its\n"
        "pictures. Then it times locating and decoding the same camera blocks alone. It sets the filter's\n"
        "live-view size setting to the largest first. A benchmark, run by hand.\n"
        "\n");
    PrintUsage("livefeed_bench", kOptions);
    std::printf(
        "\n"
        "Exit code: 0 when the frames were measured, 1 when a step failed (it says which), 2 for bad\n"
        "arguments.\n");
}

}  // namespace ov::bench
