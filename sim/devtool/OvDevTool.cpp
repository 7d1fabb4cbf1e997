// ovdevtool: makes Windows see (or stop seeing) a simulated camera as a present device.
//   ovdevtool add    [--class Image|WPD|both] [--model plover|curlew|...] [--transport usb|ptpip]
//                    [--vid 3C7A] [--pid 0A51] [--name "Orvel P10"] [--announce yes|no]
//   ovdevtool remove [--class ...] [--model ...] [--transport ...] [--vid ...] [--pid ...] [--announce ...]
//   ovdevtool count  [--class ...] [--model ...] [--transport ...] [--vid ...] [--pid ...]
// Defaults: both classes, USB, the first camera family's ids; --model takes a body's product id and
// name (options after it still override them). Exit code 0 on success. After add and remove
// every top-level window hears of the change (WM_DEVICECHANGE), as from the system; with
// --announce no nobody does (a camera that appears without a message, as one on the network may).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "sim/devtool/DevicePresence.h"
#include "sim/model/Identity.h"

using namespace ov::sim;

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: ovdevtool add|remove|count [--class Image|WPD|both] [--model name] [--transport usb|ptpip]\n"
                 "       [--vid hex] [--pid hex] [--name text] [--announce yes|no]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    std::string verb = argv[1];
    std::string cls = "both";
    bool announce = true;
    SimDeviceSpec spec;
    spec.vendorId = kUsbVendorId;
    spec.productId = kPloverUsbProductId;
    spec.friendlyName = kPloverDisplayName;
    for (int i = 2; i < argc; ++i) {
        std::string a = argv[i];
        if (i + 1 >= argc) return Usage();
        std::string v = argv[++i];
        if (a == "--class")
            cls = v;
        else if (a == "--vid")
            spec.vendorId = static_cast<std::uint16_t>(std::strtoul(v.c_str(), nullptr, 16));
        else if (a == "--pid")
            spec.productId = static_cast<std::uint16_t>(std::strtoul(v.c_str(), nullptr, 16));
        else if (a == "--name")
            spec.friendlyName = v;
        else if (a == "--model") {
            const ModelIdentity* body = FindModelIdentity(v);
            if (!body) return Usage();
            spec.productId = body->usbProductId;
            spec.friendlyName = body->displayName;
        } else if (a == "--transport" && (v == "usb" || v == "ptpip"))
            spec.ptpip = v == "ptpip";
        else if (a == "--announce" && (v == "yes" || v == "no"))
            announce = v == "yes";
        else
            return Usage();
    }
    std::vector<std::string> classes =
        cls == "both" ? std::vector<std::string>{"Image", "WPD"} : std::vector<std::string>{cls};
    int rc = 0;
    for (const auto& c : classes) {
        spec.setupClass = c;
        std::string error;
        if (verb == "add") {
            if (!AddSimDevice(spec, error)) {
                std::fprintf(stderr, "ovdevtool: %s: %s\n", c.c_str(), error.c_str());
                rc = 1;
            }
        } else if (verb == "remove") {
            int n = RemoveSimDevices(spec, error);
            if (n < 0 || !error.empty()) {
                std::fprintf(stderr, "ovdevtool: %s: %s\n", c.c_str(), error.c_str());
                rc = 1;
            }
            std::printf("%s: removed %d\n", c.c_str(), n < 0 ? 0 : n);
        } else if (verb == "count") {
            std::printf("%s: %d\n", c.c_str(), CountSimDevices(spec));
        } else {
            return Usage();
        }
    }
    // The system announces the change to the windows that watch for devices.
    if (announce && (verb == "add" || verb == "remove")) AnnounceDeviceChange();
    return rc;
}
