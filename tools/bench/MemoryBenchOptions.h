#pragma once
// memory_bench's command line: its options and the help text.
#include "base/OptionTable.h"
#include <string>

namespace ov::bench {

using cli::CommandLine;

struct MemoryBenchOptions {
    int cycles = 200;      // rounds each cycle line is measured over
    int calls = 150000;    // hostile host calls on each module and camera
    int every = 10000;     // calls between two rows; at most calls
    bool blocks = false;   // list the heap blocks a line kept
    std::wstring only;     // run only the lines whose label holds it; empty: all
};

// Fills options from the arguments. Bad: problem names the option and what was wrong with it.
CommandLine ParseMemoryBenchOptions(int argc, wchar_t** argv, MemoryBenchOptions& options, std::wstring& problem);

// What the benchmark does and what each option means, for --help.
void PrintMemoryBenchHelp();

}  // namespace ov::bench
