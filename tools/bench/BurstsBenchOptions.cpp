/*
 * Parses the command line into a BurstsBenchOptions and prints the help, both from one table, so a
 * row added there is accepted and listed alike. Each row that takes a value names a setter, which
 * returns false when its reader rejects the text and leaves the wording to problem.
 */
#include "tools/bench/BurstsBenchOptions.h"
#include "tools/bench/LivefeedBenchOptions.h"
#include <cstdio>

namespace ov::bench {

using namespace cli;

namespace {

// Stores a position, not the name. BurstsBench.cpp uses it to index kFamilies too, so both arrays
// must keep the same order; the static_assert there compares only their sizes.
bool SetFamily(const wchar_t* value, BurstsBenchOptions& options, std::wstring& problem) {
    return ReadChoice(value, kLivefeedFamilies, options.family, problem);
}

// Field and limit are template arguments so that each instance is a plain function whose address
// fits the constexpr table. The minimum of 1 also keeps the time span that Report divides by well
// above zero.
template <int BurstsBenchOptions::*Field, long kMax>
bool SetNumber(const wchar_t* value, BurstsBenchOptions& options, std::wstring& problem) {
    long n = 0;
    // Read into a local first, so a rejected value leaves the field as it was.
    if (!ReadWholeNumber(value, 1, kMax, n, problem)) return false;
    options.*Field = static_cast<int>(n);
    return true;
}

// The limits and defaults in these texts are typed by hand: change them together with the template
// arguments and the struct's initialisers.
constexpr Option<BurstsBenchOptions> kOptions[] = {
    {L"--family", nullptr, "NAME",
     "the simulated camera: plover (through CamletB.tnx) or curlew (through\n"
     "Camlet.tnx); default plover.",
     &SetFamily},
    {L"--spells", nullptr, "N", "working spells measured, 1 to 100 (default 6).",
     &SetNumber<&BurstsBenchOptions::spells, 100>},
    {L"--fail", nullptr, "S", "seconds the link fails in each burst, 1 to 60 (default 4).",
     &SetNumber<&BurstsBenchOptions::failSeconds, 60>},
    {L"--work", nullptr, "S", "seconds it works after each burst, 1 to 60 (default 2).",
     &SetNumber<&BurstsBenchOptions::workSeconds, 60>},
    {L"--help", L"-h", nullptr, "print this text and end.", nullptr},
};

}  // namespace

CommandLine ParseBurstsBenchOptions(int argc, wchar_t** argv, BurstsBenchOptions& options, std::wstring& problem) {
    return ParseCommandLine(kOptions, argc, argv, options, problem);
}

void PrintBurstsBenchHelp() {
    std::printf(
        "bursts_bench: the webcam filter over a link that fails in bursts.\n"
        "\n"
        "It plugs in a simulated camera (OvtPTP.dll and ovdevtool.exe beside it), runs \"Orvel Livefeed\"\n"
        "(ovlivefeed.ax beside it, with the modules) into a Sample Grabber and a Null Renderer in a graph\n"
        "with its clock, and once live pictures come lets the transport fail every transaction (unknown\n"
        "device) for --fail seconds, then work for --work seconds, --spells times. It prints the share of\n"
        "the time the placeholder showed, how many working spells brought a new picture and how far into\n"
        "each the first came, and the process's CPU meanwhile. Then it times the graph's Stop while the\n"
        "camera streams, while the tries after its lost link run, and as it meets a module's load (the\n"
        "system's loader lock held by another thread for a second). A benchmark, run by hand.\n"
        "\n");
    PrintUsage("bursts_bench", kOptions);
    std::printf(
        "\n"
        "Exit code: 0 when the spells were measured, 1 when a step failed (it says which), 2 for bad\n"
        "arguments.\n");
}

}  // namespace ov::bench
