#pragma once
// bursts_bench's command line: its options and the help text.
#include "base/OptionTable.h"
#include <cstddef>
#include <string>

namespace ov::bench {

using cli::CommandLine;

struct BurstsBenchOptions {
    std::size_t family = 0;  // in kLivefeedFamilies (LivefeedBenchOptions.h)
    int spells = 6;          // working spells measured, each after a burst
    int failSeconds = 4;     // each burst: the link fails this long
    int workSeconds = 2;     // then works this long
};

// Fills options from the arguments. Bad: problem names the option and what was wrong with it.
CommandLine ParseBurstsBenchOptions(int argc, wchar_t** argv, BurstsBenchOptions& options, std::wstring& problem);

// What the benchmark does and what each option means, for --help.
void PrintBurstsBenchHelp();

}  // namespace ov::bench
