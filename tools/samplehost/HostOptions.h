#pragma once
// The sample host's command line: its options, the help text and where the module file is taken from.
#include "base/OptionTable.h"
#include <string>

namespace ov::samplehost {

using cli::CommandLine;

struct HostOptions {
    std::wstring modulePath;  // as given; empty: CamletB.tnx beside the host (ModuleFilePath)
    std::wstring outFolder;   // where pictures are written; empty: the current folder
    int frames = 10;          // live-view pictures to read
    bool verbose = false;     // print every event
};

// Fills options from the arguments. Bad: problem names the option and what was wrong with it.
CommandLine ParseOptions(int argc, wchar_t** argv, HostOptions& options, std::wstring& problem);

// What the program does and what each option means, for --help.
void PrintHelp();

// The module file the options name: a file name alone is the module beside the host, a path is taken
// from the current folder.
std::wstring ModuleFilePath(const HostOptions& options);

}  // namespace ov::samplehost
