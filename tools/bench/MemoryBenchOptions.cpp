/*
 * Turns memory_bench's arguments into a MemoryBenchOptions and prints its help. One table drives
 * both: parsing hands each option's value to the setter in its row, and the usage text is printed
 * from the same rows. Setters see one value at a time, so the rule that ties two options together
 * is checked once parsing has ended.
 */
#include "tools/bench/MemoryBenchOptions.h"
#include <cstdio>

namespace ov::bench {

using namespace cli;

namespace {

// These limits are repeated by hand in the help texts of kOptions, so change both together. Both
// fit an int, which the cast in SetCount relies on.
constexpr long kMaxCycles = 1000000;
constexpr long kMaxCalls = 100000000;

// The field and its upper limit are template arguments, so each instance is a plain function whose
// address can stand in the table. A value that ReadWholeNumber refuses leaves the field as it was.
template <int MemoryBenchOptions::*Field, long Max>
bool SetCount(const wchar_t* value, MemoryBenchOptions& options, std::wstring& problem) {
    long n = 0;
    if (!ReadWholeNumber(value, 1, Max, n, problem)) return false;
    options.*Field = static_cast<int>(n);
    return true;
}

// The option's row names no value, so the value parameter is ignored and setting the flag cannot
// fail.
bool SetBlocks(const wchar_t*, MemoryBenchOptions& options, std::wstring&) {
    options.blocks = true;
    return true;
}

bool SetOnly(const wchar_t* value, MemoryBenchOptions& options, std::wstring& problem) {
    return ReadName(value, options.only, problem);
}

// The defaults quoted in these texts repeat the initial values in MemoryBenchOptions and must
// follow them. The help row has no setter, since it changes no option.
constexpr Option<MemoryBenchOptions> kOptions[] = {
    {L"--cycles", nullptr, "N",
     "rounds each cycle line is measured over (after 5 to warm up), 1 to\n"
     "1000000 (default 200).",
     &SetCount<&MemoryBenchOptions::cycles, kMaxCycles>},
    {L"--calls", nullptr, "N",
     "hostile host calls on each module and camera, 1 to 100000000 (default\n"
     "150000); at least --every, since a row comes every --every calls.",
     &SetCount<&MemoryBenchOptions::calls, kMaxCalls>},
    {L"--every", nullptr, "N",
     "calls between two rows of the host calls, 1 to 100000000 (default 10000);\n"
     "at most --calls: with fewer calls give a smaller --every too.",
     &SetCount<&MemoryBenchOptions::every, kMaxCalls>},
    {L"--blocks", nullptr, nullptr,
     "list the heap blocks each line kept (for the calls: from the first row to\n"
     "the last), by size, with the first bytes of one of each size.",
     &SetBlocks},
    {L"--only", nullptr, "TEXT",
     "run only the lines whose label holds TEXT, e.g. \"CamletB: \" for CamletB's\n"
     "open and close cycles (default: every line).",
     &SetOnly},
    {L"--help", L"-h", nullptr, "print this text and end.", nullptr},
};

}  // namespace

CommandLine ParseMemoryBenchOptions(int argc, wchar_t** argv, MemoryBenchOptions& options, std::wstring& problem) {
    const CommandLine line = ParseCommandLine(kOptions, argc, argv, options, problem);
    // Compared after parsing, so the order of the two options does not matter and defaults count
    // too: --calls 5000 alone is refused against the default --every of 10000, while --calls 10000
    // passes. Any result other than Run is returned with its own problem text untouched.
    if (line == CommandLine::Run && options.calls < options.every) {
        problem = L"--calls: " + std::to_wstring(options.calls) + L" is below --every (" +
                  std::to_wstring(options.every) + L"), the calls between two rows; give --every " +
                  std::to_wstring(options.calls) + L" or less with it";
        return CommandLine::Bad;
    }
    return line;
}

void PrintMemoryBenchHelp() {
    std::printf(
        "memory_bench: what the camera-control modules keep of the process's memory for good.\n"
        "\n"
        "It loads the modules (CamletB.tnx, Camlet.tnx), ovlivefeed.ax, bench_small.dll and OvtPTP.dll from\n"
        "its own folder and prints, in three parts:\n"
        "  1. what stays per cycle of loading and unloading each file, of opening and closing each module,\n"
        "     beside the platform's own share (a small DLL loaded and unloaded; a thread with a window);\n"
        "     then per try of the webcam filter (no camera; a camera listed that the transport does not\n"
        "     offer), what each step of the try on each module keeps, and the filter's own feed;\n"
        "  2. what stays per 1,000 open and close cycles of a host browsing a quiet simulated camera\n"
        "     (source, item, image and thumbnail, children closed after their parents);\n"
        "  3. rows of what the process holds while the hostile host makes --calls random well-formed calls\n"
        "     on each module: with no camera, a quiet camera, and one taking pictures.\n"
        "Each line gives the private bytes, the bytes of busy heap blocks and their number. A benchmark,\n"
        "run by hand.\n"
        "\n");
    PrintUsage("memory_bench", kOptions);
    std::printf(
        "\n"
        "Exit code: 0 when it ran, 1 when OvtPTP.dll cannot be loaded, 2 for bad arguments.\n");
}

}  // namespace ov::bench
