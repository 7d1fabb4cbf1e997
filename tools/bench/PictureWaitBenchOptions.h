#pragma once
// picture_wait_bench's command line: its options and the help text.
#include "base/OptionTable.h"
#include <cstddef>
#include <string>

namespace ov::bench {

using cli::CommandLine;

// The camera families the benchmark runs, by the name --family takes.
inline constexpr const wchar_t* kPictureWaitFamilies[] = {L"plover", L"curlew"};
// Where the camera puts its pictures, by the word --where takes.
inline constexpr const wchar_t* kPictureWaitPlaces[] = {L"card", L"memory"};

struct PictureWaitBenchOptions {
    std::size_t family = 0;  // in kPictureWaitFamilies
    std::size_t where = 0;   // in kPictureWaitPlaces
    int pictures = 3;        // taken and acquired per row
    int delayMs = 400;       // every transaction answered this late
    int sizeKiB = 3072;      // of each picture
    int maxTransferKiB = 0;  // the transport's limit of one transaction's data; 0: none
};

// Fills options from the arguments. Bad: problem names the option and what was wrong with it.
CommandLine ParsePictureWaitBenchOptions(int argc, wchar_t** argv, PictureWaitBenchOptions& options,
                                         std::wstring& problem);

// What the benchmark does and what each option means, for --help.
void PrintPictureWaitBenchHelp();

}  // namespace ov::bench
