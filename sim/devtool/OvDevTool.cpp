// ovdevtool: makes Windows see (or stop seeing) a simulated camera as a present device.
//   ovdevtool add|remove|count [--class Image|WPD|both] [--model plover|curlew|...] [--transport usb|ptpip]
//                              [--vid 3C7A] [--pid 0A51] [--name "Orvel P10"] [--announce yes|no]
// Defaults: both classes, USB, the first camera family's ids; --model takes a body's product id and
// name (options after it still override them). Exit code 0 on success. After add and remove
// every top-level window hears of the change (WM_DEVICECHANGE), as from the system; with
// --announce no nobody does (a camera that appears without a message, as one on the network may).
// --help says more.
#include <cstdio>
#include <string>
#include <vector>

#include "sim/devtool/DevToolOptions.h"
#include "sim/devtool/DevicePresence.h"

using namespace ov::sim;

int wmain(int argc, wchar_t** argv) {
    DevToolOptions options;
    std::wstring problem;
    const auto line = ParseDevToolOptions(argc, argv, options, problem);
    if (const auto end = ov::cli::EndBeforeRun(line, "ovdevtool", problem, &PrintDevToolHelp)) return *end;
    std::vector<std::string> classes;
    if (options.classes != DevToolClasses::Wpd) classes.push_back("Image");
    if (options.classes != DevToolClasses::Image) classes.push_back("WPD");
    SimDeviceSpec& spec = options.spec;
    int rc = 0;
    for (const auto& c : classes) {
        spec.setupClass = c;
        std::string error;
        switch (options.verb) {
        case DevToolVerb::Add:
            if (!AddSimDevice(spec, error)) {
                std::fprintf(stderr, "ovdevtool: %s: %s\n", c.c_str(), error.c_str());
                rc = 1;
            }
            break;
        case DevToolVerb::Remove: {
            const int n = RemoveSimDevices(spec, error);
            if (n < 0 || !error.empty()) {
                std::fprintf(stderr, "ovdevtool: %s: %s\n", c.c_str(), error.c_str());
                rc = 1;
            }
            std::printf("%s: removed %d\n", c.c_str(), n < 0 ? 0 : n);
            break;
        }
        case DevToolVerb::Count:
            std::printf("%s: %d\n", c.c_str(), CountSimDevices(spec));
            break;
        }
    }
    // The system announces the change to the windows that watch for devices.
    if (options.announce && options.verb != DevToolVerb::Count) AnnounceDeviceChange();
    return rc;
}
