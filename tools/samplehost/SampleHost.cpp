// camlet_host: a sample host of the camera-control modules. Loads CamletB.tnx beside it, or the module
// --module names, lists the connected cameras, opens the first, prints the capabilities of module and
// camera with their values, acquires the camera's newest picture and its thumbnail into files, then
// runs live view for a number of pictures and writes the last one as a JPEG file. --help says more
// (HostOptions.cpp). The exit code is 0 when every step succeeded, 1 when one failed, 2 for bad
// arguments.
#include "tools/samplehost/HostSteps.h"
#include <windows.h>
#include <cstdio>

namespace {

using namespace ov::samplehost;

// Run in this order; later steps add rows of their own.
constexpr HostStep kSteps[] = {
    {"list the connected cameras", Needs::Module, &ListCameras},
    {"open the first camera", Needs::Module, &OpenFirstCamera},
    {"module capabilities", Needs::Module, &PrintModuleCapabilities},
    {"camera capabilities", Needs::Source, &PrintSourceCapabilities},
    // A picture the camera announced holds back its further events until it is taken: acquire first.
    {"acquire the newest picture", Needs::Source, &AcquireNewestPicture},
    {"live view", Needs::Source, &RunLiveView},
};

bool Met(Needs needs, const HostSession& session) {
    switch (needs) {
    case Needs::Module:
        return session.moduleNode != nullptr;
    case Needs::Source:
        return session.source != nullptr;
    default:
        return true;
    }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    HostSession session;
    std::wstring problem;
    const auto line = ParseOptions(argc, argv, session.options, problem);
    if (const auto end = ov::cli::EndBeforeRun(line, "camlet_host", problem, &PrintHelp)) return *end;
    const std::wstring& out = session.options.outFolder;
    if (!out.empty() && !CreateDirectoryW(out.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
        std::fprintf(stderr, "camlet_host: --out: cannot make the folder %ls (system error %lu)\n", out.c_str(),
                     GetLastError());
        return 2;
    }
    if (!OpenModule(session)) {
        std::printf("== the module could not be opened; nothing else to do\n");
        return 1;
    }
    int failed = 0;
    for (const HostStep& step : kSteps) {
        std::printf("== %s\n", step.title);
        StepResult result = StepResult::Skipped;
        if (Met(step.needs, session))
            result = step.run(session);
        else
            std::printf("  skipped: %s\n", step.needs == Needs::Source ? "no camera is open" : "no module is open");
        CloseRemovedObjects(session);
        if (result != StepResult::Done) {
            ++failed;
            std::printf("  -> %s\n", result == StepResult::Failed ? "FAILED" : "SKIPPED");
        }
    }
    CloseAll(session);
    std::printf("== %s\n", failed ? "done, with failures" : "done");
    return failed ? 1 : 0;
}
