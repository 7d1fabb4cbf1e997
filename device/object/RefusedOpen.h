#pragma once
// A camera session open the layer refused, looked into on the spot. The layer keeps one camera session:
// one that no record of the device object holds can be used or closed by no source, and would refuse
// every later open until the module closes. Such a stray session is closed and the open sent once more.
#include "device/object/DeviceObjectCore.h"
#include <cstdint>
#include <cstdio>
#include <string>

namespace ov {

// open() sends the open again, closeStray() closes the layer's session; records is the device object's
// DeviceSessions. True when the open went through the second time. An open a source asked for (not quiet),
// and every one a stray session held up, leaves one line in the module's debug output.
template <class Records, class Open, class CloseStray>
bool RecoverRefusedOpen(DeviceObjectCore& core, const Records& records, DeviceControlResult noSessionWord,
                        const char* module, std::int32_t deviceId, bool quiet, Open open, CloseStray closeStray) {
    const DeviceControlResult refused = core.LastFailure();
    const bool stray = !records.HoldsLayer() && core.LayerKeepsSession(noSessionWord);
    std::string what = "no session on the layer but a record's";
    bool reopened = false;
    if (stray) {
        const bool closed = closeStray();
        reopened = closed && open();
        char again[16];
        std::snprintf(again, sizeof again, "0x%08X", static_cast<unsigned>(core.LastFailure()));
        what = std::string("a session on the layer that no record held, ") + (closed ? "closed" : "not closed") +
               "; the open sent again " +
               (reopened ? "went through"
                : closed ? std::string("answered ") + again
                         : "not sent");
    }
    if (stray || !quiet)
        DeviceObjectCore::ReportOpen(module, deviceId, "the session open", refused, what.c_str(), records.Describe());
    return reopened;
}

}  // namespace ov
