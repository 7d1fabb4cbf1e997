#pragma once
// The capture program's command line: its options and the help text.
#include "base/OptionTable.h"
#include <string>

namespace ov::tools {

using cli::CommandLine;

inline constexpr wchar_t kDefaultCaptureDevice[] = L"Orvel Livefeed";

struct CaptureOptions {
    std::wstring device = kDefaultCaptureDevice;  // the video-input device, by its name
    std::wstring out = L"livefeed.bmp";           // the last frame's file
    int frames = 30;                              // frames to take
    int keep = 0;                                 // frames spread over the run also written, at most frames
};

// Fills options from the arguments. Bad: problem names the option and what was wrong with it.
CommandLine ParseCaptureOptions(int argc, wchar_t** argv, CaptureOptions& options, std::wstring& problem);

// What the program does and what each option means, for --help.
void PrintCaptureHelp();

}  // namespace ov::tools
