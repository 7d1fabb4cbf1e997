// The benchmarks' and the device tool's command lines as a newcomer meets them: --help says what the
// program does and lists each option with its default and range (exit 0, nothing run), and each bad
// argument is named with what was wrong with it (exit 2), before anything is loaded or plugged in.
#include "os/ModulePath.h"
#include "tests/tools/HostProcess.h"
#include <gtest/gtest.h>
#include <windows.h>

#include <initializer_list>
#include <string>

using ov::testsupport::FreshFolder;
using ov::testsupport::RemoveFolder;
using ov::testsupport::RunTool;

namespace {

// One command line and what it must lead to. The two lists only refer to arrays that live until
// the end of the full expression they are written in, so rows belong directly inside a RunCases
// call; a Case kept in a variable of longer life could point at strings' arrays that are gone.
struct Case {
    const wchar_t* arguments;
    DWORD exitCode;
    std::initializer_list<const char*> shows;  // each must appear in what the program printed
    // Left out by most rows, and then nothing is checked for absence.
    std::initializer_list<const char*> hides = {};  // none may
};

// Runs each row as a process of its own and compares exit code and text. All checks are EXPECT, so
// a row that fails does not keep the later rows from running or the log folder from being removed.
void RunCases(const wchar_t* program, std::initializer_list<Case> cases) {
    const std::wstring logs = FreshFolder(L"ov_programoptions_", 0);
    for (const Case& c : cases) {
        // The checks below are the same source lines for every row; only this trace tells which
        // command line failed.
        SCOPED_TRACE(testing::Message() << program << " " << c.arguments);
        // Fresh for each row, so text from an earlier run cannot satisfy a later one.
        std::string printed;
        // A program that did not start or hung answers 1000 or more, which no row expects, so it
        // fails here and not only in the text checks.
        EXPECT_EQ(RunTool(program, c.arguments, ov::os::ThisModuleFolder(), logs + L"\\program.log", printed),
                  c.exitCode)
            << printed;
        // Plain substring search, in no particular order. The closing bracket matters in the rows
        // below: "(default 20)" does not match a help text that says "(default 200)".
        for (const char* shown : c.shows)
            EXPECT_NE(printed.find(shown), std::string::npos) << "missing: " << shown << "\n" << printed;
        for (const char* hidden : c.hides)
            EXPECT_EQ(printed.find(hidden), std::string::npos) << "printed: " << hidden << "\n" << printed;
    }
    RemoveFolder(logs);
}

}  // namespace

// The --help row also forbids "frames/s", the unit of a result, as a sign that no measurement was
// started. A bare --frames must be refused rather than fall back to its default of 300.
TEST(ProgramOptions, LivefeedBench) {
    RunCases(L"livefeed_bench.exe",
             {
                 {L"--help", 0, {"usage: livefeed_bench", "how fast the webcam filter", "--family NAME", "default plover"},
                  {"frames/s"}},
                 {L"-h", 0, {"--frames N", "1 to 100000 (default 300)", "--warmup N", "(default 20)", "Exit code"}},
                 // An option alone at the end is named, not skipped into a run.
                 {L"--fast", 2, {"unknown option --fast", "livefeed_bench --help lists the options"}},
                 {L"--frames", 2, {"--frames needs a value"}},
                 {L"--frames 0", 2, {"--frames: 0 is out of range (1 to 100000)"}},
                 {L"--warmup ten", 2, {"--warmup: \"ten\" is not a whole number"}},
                 {L"--family heron", 2, {"--family: \"heron\" is not one of plover, curlew"}},
             });
}

// The defaults and ranges are written out here as the program prints them, so changing one in the
// program means changing its row too. 0 is the value just below the range of --fail.
TEST(ProgramOptions, BurstsBench) {
    RunCases(L"bursts_bench.exe",
             {
                 {L"--help", 0, {"usage: bursts_bench", "fails in bursts", "--family NAME", "--spells N", "(default 6)",
                                 "--fail S", "(default 4)", "--work S", "(default 2)", "Exit code"}},
                 {L"--fail 0", 2, {"--fail: 0 is out of range (1 to 60)", "bursts_bench --help lists the options"}},
                 {L"--spells many", 2, {"--spells: \"many\" is not a whole number"}},
                 {L"--family heron", 2, {"--family: \"heron\" is not one of plover, curlew"}},
             });
}

// --unannounced is a switch and takes no value, so the "yes" after it is left over and reported as
// an unexpected argument. "1x" must be refused whole, not read as 1.
TEST(ProgramOptions, WebcamBench) {
    RunCases(L"webcam_bench.exe",
             {
                 {L"--help", 0, {"usage: webcam_bench", "capture application", "--seconds N", "1 to 3600 (default 10)",
                                 "--unannounced", "device-change message", "--without-camera", "two phases without a camera"}},
                 {L"--seconds 0", 2, {"--seconds: 0 is out of range (1 to 3600)", "webcam_bench --help lists the options"}},
                 {L"--seconds 1x", 2, {"--seconds: \"1x\" is not a whole number"}},
                 {L"--unannounced yes", 2, {"unexpected argument yes"}},
             });
}

// --calls is checked against --every even when only one of them is given: 1000 is below the
// default 10000 and is refused. With --every 100 the pair is valid, so the next row gets as far as
// the complaint about --cycles. The last row is a real run that must end with 0.
TEST(ProgramOptions, MemoryBench) {
    RunCases(L"memory_bench.exe",
             {
                 {L"--help", 0, {"usage: memory_bench", "keep of the process's memory", "--cycles N", "(default 200)",
                                 "--calls N", "at least --every", "--every N", "(default 10000)", "--blocks",
                                 "--only TEXT"}},
                 // --calls below the default --every is refused, and the message says why and what to do.
                 {L"--calls 1000", 2,
                  {"--calls: 1000 is below --every (10000), the calls between two rows; give --every 1000 or less"}},
                 {L"--calls 1000 --every 100 --cycles 0", 2, {"--cycles: 0 is out of range (1 to 1000000)"}},
                 {L"--every -5", 2, {"--every: -5 is out of range (1 to 100000000)"}},
                 {L"--only", 2, {"--only needs a value"}},
                 {L"--blocks 3", 2, {"unexpected argument 3", "memory_bench --help lists the options"}},
                 // A run whose lines are all left out still takes every camera away first: the device
                 // tool's count of what it removed stays out of the figures.
                 {L"--only \"no such line\"", 0, {"what stays", "what stays of open and close cycles"},
                  {"removed", "Image:", "WPD:"}},
             });
}

// 5001 is one above the largest delay. The lower ends differ: a delay may be 0, while at least one
// picture is needed.
TEST(ProgramOptions, PictureWaitBench) {
    RunCases(L"picture_wait_bench.exe",
             {
                 {L"--help", 0, {"usage: picture_wait_bench", "battery level", "--where card|memory", "(default 400)",
                                 "(default 3072, 3 MiB)", "default plover"}},
                 {L"--pictures 0", 2, {"--pictures: 0 is out of range (1 to 100)", "picture_wait_bench --help lists the options"}},
                 {L"--delay 5001", 2, {"--delay: 5001 is out of range (0 to 5000)"}},
                 {L"--where sd", 2, {"--where: \"sd\" is not one of card, memory"}},
             });
}

// The verb comes first and its options after it, so an empty command line is an error here. For
// --bogus the quoted form is forbidden because the message for a wrong verb, as for "plug", quotes
// the word; its absence shows that the option message was chosen. 12345 is valid hexadecimal but
// above FFFF, while xyz is not hexadecimal at all. The last row really counts, and naming one
// class must leave the other's line out.
TEST(ProgramOptions, DevTool) {
    RunCases(L"ovdevtool.exe",
             {
                 {L"--help", 0, {"usage: ovdevtool add|remove|count", "present device", "Image: removed 1",
                                 "WPD: removed 1", "--class NAME", "default both", "--announce yes|no"}},
                 {L"add -h", 0, {"--model KEY", "curlew50", "--vid HEX", "(default 3C7A)", "Exit code"}},
                 {L"", 2, {"say what to do: add, remove or count", "ovdevtool --help lists the options"}},
                 {L"plug", 2, {"what to do: \"plug\" is not one of add, remove, count"}},
                 // An option where the verb belongs is named as an option.
                 {L"--bogus", 2, {"unknown option --bogus; say what to do first: add, remove or count"}, {"\"--bogus\""}},
                 {L"--class Image add", 2, {"--class comes after what to do; say what to do first"}},
                 {L"add --model heron", 2,
                  {"--model: \"heron\" is not a model (plover, curlew, curlew30, curlew35, curlew50)"}},
                 {L"add --class Video", 2, {"--class: \"Video\" is not one of Image, WPD, both"}},
                 {L"add --vid 12345", 2, {"--vid: \"12345\" is not a hexadecimal id from 0 to FFFF"}},
                 {L"add --pid xyz", 2, {"--pid: \"xyz\" is not a hexadecimal id from 0 to FFFF"}},
                 {L"remove --transport wifi", 2, {"--transport: \"wifi\" is not one of usb, ptpip"}},
                 {L"remove --announce maybe", 2, {"--announce: \"maybe\" is not one of yes, no"}},
                 {L"count --name", 2, {"--name needs a value"}},
                 {L"count --class Image --model curlew50", 0, {"Image: "}, {"WPD:"}},
             });
}
