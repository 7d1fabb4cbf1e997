// The camera's event list of 0x90C7 as the poll receives it (at most its 1,538-byte buffer): every event
// parsed lies inside what was received, and a property-change event's code finds its row or none.
#include "device/curlew/property/CheckEventData.h"
#include "device/curlew/property/PropertyTable.h"
#include <algorithm>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace ov::curlew;
    const std::span<const std::uint8_t> received(data, std::min(size, kCheckEventBufferSize));
    const CheckEventList list = ParseCheckEventData(received);
    if (list.count > kCheckEventCapacity || (list.count && 2 + 6 * list.count > received.size())) std::abort();
    for (std::size_t i = 0; i < list.count; ++i) {
        const auto row = FindPropertyIndex(static_cast<std::uint16_t>(list.events[i].parameter & 0xFFFF));
        if (row && kPropertyTable[*row].code != (list.events[i].parameter & 0xFFFF)) std::abort();
    }
    return 0;
}
