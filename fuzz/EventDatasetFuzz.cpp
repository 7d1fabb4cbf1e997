// The camera's event data set (answer of 0x941C), as large as the poll's buffer.
#include "device/plover/handlers/EventDataset.h"
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > ov::device::kEventDatasetBufferSize) return -1;  // the poll never receives more
    std::vector<ov::device::CameraEvent> events;
    const auto result = ov::device::ParseEventDataset(std::span(data, size), events);
    // Every record takes at least 4 bytes after the 4-byte count.
    if (events.size() > size / 4) std::abort();
    if (result != 0 && !events.empty()) std::abort();
    return 0;
}
