#pragma once
// livefeed_bench's command line: its options and the help text.
#include "base/OptionTable.h"
#include <cstddef>
#include <string>

namespace ov::bench {

using cli::CommandLine;

// The camera families the benchmark runs, by the name --family takes; the benchmark's table of how each
// makes its live view follows this order.
inline constexpr const wchar_t* kLivefeedFamilies[] = {L"plover", L"curlew"};

struct LivefeedBenchOptions {
    std::size_t family = 0;  // in kLivefeedFamilies
    int frames = 300;        // measured
    int warmup = 20;         // live frames before the measured ones
};

// Fills options from the arguments. Bad: problem names the option and what was wrong with it.
CommandLine ParseLivefeedBenchOptions(int argc, wchar_t** argv, LivefeedBenchOptions& options,
                                      std::wstring& problem);

// What the benchmark does and what each option means, for --help.
void PrintLivefeedBenchHelp();

}  // namespace ov::bench
