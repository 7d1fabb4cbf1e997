/*
 * Turns the command line of picture_wait_bench into a PictureWaitBenchOptions and prints its help,
 * both from one table. Each row of kOptions joins an option's spelling and help text to the setter
 * that stores its value; ParseCommandLine takes the table to fill the options, PrintUsage to list
 * them. A setter returns false to refuse a value. The defaults live in the struct's initialisers
 * and the help texts repeat them in words, so the two must change together.
 */
#include "tools/bench/PictureWaitBenchOptions.h"
#include <cstdio>

namespace ov::bench {

using namespace cli;

namespace {

// The field holds a position in kPictureWaitFamilies, not the name: "plover" is 0 and "curlew" 1.
// Reordering that array therefore also changes which family the default 0 selects.
bool SetFamily(const wchar_t* value, PictureWaitBenchOptions& options, std::wstring& problem) {
    return ReadChoice(value, kPictureWaitFamilies, options.family, problem);
}

bool SetWhere(const wchar_t* value, PictureWaitBenchOptions& options, std::wstring& problem) {
    return ReadChoice(value, kPictureWaitPlaces, options.where, problem);
}

// One body serves the four numeric options: the member pointer picks the field and the limits are
// template arguments, so every instantiation is a plain function with the same signature as
// SetFamily and fits the table.
template <int PictureWaitBenchOptions::*Field, long kMin, long kMax>
bool SetNumber(const wchar_t* value, PictureWaitBenchOptions& options, std::wstring& problem) {
    // Read into a local first, so a refused value leaves the field as it was.
    long n = 0;
    if (!ReadWholeNumber(value, kMin, kMax, n, problem)) return false;
    // The narrowing loses nothing, as the largest limit used below is 65536; a new limit has to
    // stay within int.
    options.*Field = static_cast<int>(n);
    return true;
}

// The limits stand twice in a numeric row, in the help text and in the template arguments, and
// only the latter are enforced. --help has no setter, as it stores nothing in the options.
constexpr Option<PictureWaitBenchOptions> kOptions[] = {
    {L"--family", nullptr, "NAME",
     "the simulated camera: plover (through CamletB.tnx) or curlew (through\n"
     "Camlet.tnx); default plover.",
     &SetFamily},
    {L"--where", nullptr, "card|memory",
     "where the camera puts its pictures: its card (read ahead whole before the\n"
     "announcement) or its memory (whose data the acquire reads); default card.",
     &SetWhere},
    {L"--pictures", nullptr, "N", "pictures taken and acquired in each row, 1 to 100 (default 3).",
     &SetNumber<&PictureWaitBenchOptions::pictures, 1, 100>},
    {L"--delay", nullptr, "MS",
     "how late the link answers every transaction, 0 to 5000 ms (default 400).",
     &SetNumber<&PictureWaitBenchOptions::delayMs, 0, 5000>},
    {L"--size", nullptr, "KIB", "each picture's size, 1 to 65536 KiB (default 3072, 3 MiB).",
     &SetNumber<&PictureWaitBenchOptions::sizeKiB, 1, 65536>},
    {L"--max-transfer", nullptr, "KIB",
     "the most data one transaction carries, as the transport answers it, so\n"
     "that a picture is read in several; 0 to 65536 KiB (default 0: no limit).",
     &SetNumber<&PictureWaitBenchOptions::maxTransferKiB, 0, 65536>},
    {L"--help", L"-h", nullptr, "print this text and end.", nullptr},
};

}  // namespace

CommandLine ParsePictureWaitBenchOptions(int argc, wchar_t** argv, PictureWaitBenchOptions& options,
                                         std::wstring& problem) {
    return ParseCommandLine(kOptions, argc, argv, options, problem);
}

void PrintPictureWaitBenchHelp() {
    std::printf(
        "picture_wait_bench: how long a new picture waits for its announcement and its acquire while\n"
        "other threads of the host read the camera, on a slow link.\n"
        "\n"
        "It plugs in a simulated camera (OvtPTP.dll and ovdevtool.exe beside it), opens its source through\n"
        "the module beside it, makes the link answer every transaction late, and in three rows (no reader,\n"
        "two host threads reading the battery level once a second, the same two nonstop) lets the camera\n"
        "put pictures on its card (or in its memory) one after another. The host's own thread polls the\n"
        "source every 50 ms until the picture is announced, then opens it and acquires its image, stepping\n"
        "the acquire without a pause. For each picture it prints the time from the picture taken to its\n"
        "announcement (the event procedure called, on whichever thread) and until the host's own thread\n"
        "had it (its poll back), the acquire's duration and the host thread's longest call; for each row\n"
        "the readers' reads and the longest of them. A benchmark, run by hand.\n"
        "\n");
    PrintUsage("picture_wait_bench", kOptions);
    std::printf(
        "\n"
        "Exit code: 0 when every row was measured, 1 when a step failed (it says which), 2 for bad\n"
        "arguments.\n");
}

}  // namespace ov::bench
