// Camlet's property codec: the input names the property (two beyond the table too) and whether a get or
// a set runs. A get decodes the rest of the input as the camera's answer the way the property command
// reads it (buffer size of the read plan), keeps the result within the table's limits and the
// description cache, and encodes it back; a set fills the record from the input, checks and encodes it.
#include "device/curlew/property/PropertyAccessSteps.h"
#include "device/curlew/property/PropertyCodec.h"
#include "device/curlew/property/PropertyDescCache.h"
#include "device/curlew/property/PropertyTable.h"
#include "fuzz/FuzzInput.h"
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

namespace {

using namespace ov::curlew;

void CheckRecord(const PropertyPart& part) {
    // The decoder's own bounds: the counts it sets never pass the record, and a text always ends inside it.
    if (part.listCount > kPropertyListCapacity || part.textLength >= kPropertyTextCapacity ||
        part.text[kPropertyTextCapacity - 1] != 0)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ov::fuzz::FuzzInput in(data, size);
    const std::uint8_t mode = in.U8();
    const auto index = static_cast<std::uint16_t>(in.U8() % (kPropertyCount + 2));
    PropertyPart part;
    std::memset(&part, 0, sizeof part);
    std::array<std::uint8_t, 1024> out{};

    if (mode & 1) {
        const auto fill = in.Bytes(sizeof part);
        if (!fill.empty()) std::memcpy(&part, fill.data(), fill.size());
        part.index = index;
        if (index >= kPropertyCount) return 0;
        FillFromTable(part);
        if (CheckPropertySet(part, in.U8()) == 0) EncodePropertyValue(part, out, 1);
        return 0;
    }

    part.index = index;
    if (index < kPropertyCount) FillFromTable(part);
    const auto answer = in.Rest();
    const std::size_t offered = std::min(answer.size(), PlanPropertyRead(index).bufferSize);
    if (!ParsePropertyDesc(answer.first(offered), part, 1)) return 0;
    if (index >= kPropertyCount) std::abort();  // nothing beyond the table decodes
    CheckRecord(part);
    CurlewDescCache cache;
    if (CachesAfterRead(index)) cache.Store(part);
    ClampToTable(part);
    const std::size_t n = EncodePropertyValue(part, out, 1);
    if (n > out.size()) std::abort();
    return 0;
}
