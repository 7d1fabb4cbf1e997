/*
 * Decodes a block of pending camera events into a fixed-capacity list.
 */
#include "device/curlew/property/CheckEventData.h"
#include "base/ByteReader.h"
#include <algorithm>

namespace ov::curlew {

namespace {

constexpr std::size_t kEventSize = 6;

}  // namespace

CheckEventList ParseCheckEventData(std::span<const std::uint8_t> data) {
    CheckEventList list;
    codec::ByteReader in(data);
    std::uint16_t announced = 0;
    if (!in.U16(announced)) return list;
    // With 15 bytes announcing 3 events, 13 remain after the count, so 2 are kept. This bound lets
    // the loop skip checking its reads.
    list.count = std::min({std::size_t{announced}, in.Remaining() / kEventSize, kCheckEventCapacity});
    for (std::size_t i = 0; i < list.count; ++i) {
        in.U16(list.events[i].code);
        in.U32(list.events[i].parameter);
    }
    return list;
}

}  // namespace ov::curlew
