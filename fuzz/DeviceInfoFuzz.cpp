// The camera's DeviceInfo dataset, as the identity check reads it.
#include "device/DeviceInfoParser.h"
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto summary = ov::device::ParseDeviceInfo(std::span(data, size));
    // The model text is at most 64 bytes, whatever the camera's string announced.
    if (summary && summary->model.size() != 64) std::abort();
    return 0;
}
