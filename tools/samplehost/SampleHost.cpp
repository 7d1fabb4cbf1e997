// camlet_host: a sample host of the camera-control modules. Loads CamletB.tnx beside it, or the module
// given (a bare file name such as Camlet.tnx beside it, else an absolute path), lists the connected
// cameras, opens the first, prints the capabilities of module and camera with their values, acquires
// the camera's newest picture and its thumbnail into files, then runs live view for a number of
// pictures and writes the last one as a JPEG file.
//   camlet_host [--module NAME.tnx|PATH.tnx] [--frames N] [--out FOLDER] [--verbose]
// The exit code is 0 when every step succeeded, 1 when one failed, 2 for bad arguments.
#include "tools/samplehost/HostSteps.h"
#include <windows.h>
#include <cstdio>
#include <cwchar>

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

bool ParseOptions(int argc, wchar_t** argv, HostOptions& options) {
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (!wcscmp(argv[i], L"--module") && hasValue) {
            options.modulePath = argv[++i];
        } else if (!wcscmp(argv[i], L"--out") && hasValue) {
            options.outFolder = argv[++i];
        } else if (!wcscmp(argv[i], L"--frames") && hasValue) {
            wchar_t* end = nullptr;
            const long n = wcstol(argv[++i], &end, 10);
            if (!end || *end || n < 1 || n > 100000) return false;
            options.frames = static_cast<int>(n);
        } else if (!wcscmp(argv[i], L"--verbose")) {
            options.verbose = true;
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    HostSession session;
    if (!ParseOptions(argc, argv, session.options)) {
        std::fprintf(stderr, "usage: camlet_host [--module PATH.tnx] [--frames N] [--out FOLDER] [--verbose]\n");
        return 2;
    }
    if (!session.options.outFolder.empty() && !CreateDirectoryW(session.options.outFolder.c_str(), nullptr) &&
        GetLastError() != ERROR_ALREADY_EXISTS) {
        std::fprintf(stderr, "cannot create the output folder %ls\n", session.options.outFolder.c_str());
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
