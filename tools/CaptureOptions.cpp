/*
 * Turns the capture program's arguments into a CaptureOptions and prints its help, both from one
 * table of options. Each row joins an option's spelling and help text to a setter made for the
 * field it fills. The shared parser works through the table first; the one rule that involves two
 * options is checked after it, once both values are known.
 */
#include "tools/CaptureOptions.h"
#include <cstdio>

namespace ov::tools {

using namespace cli;

namespace {

// Upper limit for both counts. The help texts below spell it out, so they have to change with it.
constexpr long kMaxFrames = 100000;

// A value naming a file or device: anything but empty.
template <std::wstring CaptureOptions::*Field>
bool SetName(const wchar_t* value, CaptureOptions& options, std::wstring& problem) {
    return ReadName(value, options.*Field, problem);
}

// Field and lower limit are template arguments so that each instance is a plain function whose
// address fits the table: --frames starts at 1, --keep at 0.
template <int CaptureOptions::*Field, long Least>
bool SetCount(const wchar_t* value, CaptureOptions& options, std::wstring& problem) {
    long n = 0;
    // The field is written only after the range check, so a refused value leaves the default in
    // place, and what passes fits an int.
    if (!ReadWholeNumber(value, Least, kMaxFrames, n, problem)) return false;
    options.*Field = static_cast<int>(n);
    return true;
}

constexpr Option<CaptureOptions> kOptions[] = {
    {L"--device", nullptr, "NAME", "the video-input device to open, by its name (default \"Orvel Livefeed\").",
     &SetName<&CaptureOptions::device>},
    {L"--frames", nullptr, "N", "frames to take, 1 to 100000 (default 30).", &SetCount<&CaptureOptions::frames, 1>},
    {L"--out", nullptr, "FILE",
     "the .bmp file the last frame is written to (default livefeed.bmp in the\ncurrent folder).",
     &SetName<&CaptureOptions::out>},
    {L"--keep", nullptr, "K",
     "also write K frames spread over the run, the last among them, as\n"
     "FILE_<frame>.bmp (FILE without its .bmp); 0 to N (default 0).",
     &SetCount<&CaptureOptions::keep, 0>},
    {L"--help", L"-h", nullptr, "print this text and end.", nullptr},
};

}  // namespace

CommandLine ParseCaptureOptions(int argc, wchar_t** argv, CaptureOptions& options, std::wstring& problem) {
    const CommandLine line = ParseCommandLine(kOptions, argc, argv, options, problem);
    // Checked last because the options may come in either order. The default counts too: --keep 40
    // alone is refused against 30 frames. Help and earlier errors pass through untouched.
    if (line == CommandLine::Run && options.keep > options.frames) {
        problem = L"--keep: " + std::to_wstring(options.keep) + L" is more than the frames taken (" +
                  std::to_wstring(options.frames) + L")";
        return CommandLine::Bad;
    }
    return line;
}

void PrintCaptureHelp() {
    std::printf(
        "livefeed_capture: takes frames from a webcam through a DirectShow graph, as a video program does.\n"
        "\n"
        "It lists the video-input devices, opens one by its name, renders its capture pin into a Sample\n"
        "Grabber and a Null Renderer, runs the graph until it has the frames asked for and writes the last\n"
        "one as a .bmp file. It prints how many frames it took, their size, and the span of their time\n"
        "stamps by the graph's clock with the rate that gives. \"Orvel Livefeed\" is listed once its filter\n"
        "is registered (regsvr32 ovlivefeed.ax); it shows a camera's live view, or a placeholder picture\n"
        "while no camera can be used. It waits 30 s and a second per frame asked for at most; when the frames\n"
        "did not all come by then, it says how many did (exit code 1).\n"
        "\n");
    PrintUsage("livefeed_capture", kOptions);
    std::printf(
        "\n"
        "Exit code: 0 when the frames were taken and written, 1 when a step failed (it says which and\n"
        "why), 2 for bad arguments.\n");
}

}  // namespace ov::tools
