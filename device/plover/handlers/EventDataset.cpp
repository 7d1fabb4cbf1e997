#include "base/ByteReader.h"
#include "device/plover/handlers/EventDataset.h"
#include "device/plover/handlers/HandlerWords.h"

namespace ov::device {

DeviceControlResult ParseEventDataset(std::span<const std::uint8_t> answer, std::vector<CameraEvent>& out) {
    out.clear();
    codec::ByteReader in(answer.data(), answer.size());
    std::uint32_t count = 0;
    if (answer.empty()) return 0;  // nothing sent: no events (a closing session answers so)
    if (!in.U32(count)) return kEventDatasetTruncated;
    count &= 0xFFFF;
    // Each record takes at least four bytes: a count beyond that cannot be met.
    if (count > in.Remaining() / 4) return kEventDatasetTruncated;
    out.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        CameraEvent e;
        std::uint16_t n = 0;
        if (!in.U16(e.code) || !in.U16(n) || !in.Has(4u * n)) {
            out.clear();
            return kEventDatasetTruncated;
        }
        if (n > 0) in.U32(e.p0);
        if (n > 1) in.U32(e.p1);
        if (n > 2) in.Skip(4u * (n - 2u));
        out.push_back(e);
    }
    return 0;
}

}  // namespace ov::device
