#pragma once
// webcam_bench's command line: its options and the help text.
#include "base/OptionTable.h"
#include <string>

namespace ov::bench {

using cli::CommandLine;

struct WebcamBenchOptions {
    int seconds = 10;          // each measured phase
    bool unannounced = false;  // plug the camera in without the system's device-change message
    bool withoutCamera = false;  // only the phases without a camera
};

// Fills options from the arguments. Bad: problem names the option and what was wrong with it.
CommandLine ParseWebcamBenchOptions(int argc, wchar_t** argv, WebcamBenchOptions& options, std::wstring& problem);

// What the benchmark does and what each option means, for --help.
void PrintWebcamBenchHelp();

}  // namespace ov::bench
