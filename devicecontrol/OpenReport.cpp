/*
 * Joins the caller's finding, the ids in both registries and the session records into one line and
 * writes it to the debug output.
 */
#include "devicecontrol/OpenReport.h"

#include "device/object/DebugLine.h"

namespace ov {
namespace {

// Each id brings its own leading space: 3 and 7 give " 3 7", an empty registry " none".
std::string Ids(const DeviceRegistryMap& registry) {
    std::string text;
    for (const auto& entry : registry) text += " " + std::to_string(entry.first);
    return text.empty() ? " none" : text;
}

}  // namespace

void ReportOpenRefused(const char* module, i32 deviceId, const char* found, const DeviceRegistryMap& listed,
                       const DeviceRegistryMap& removed, const std::string& records) {
    WriteDebugLine(std::string(module) + ": camera " + std::to_string(deviceId) + ": the source's open " + found +
                   "; listed:" + Ids(listed) + "; removed:" + Ids(removed) + "; records:" + records);
}

}  // namespace ov
