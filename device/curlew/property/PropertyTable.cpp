/*
 * Searches the two generated tables; an index reaches its data type through its row's code,
 * because the type table is keyed by code alone.
 */
#include "device/curlew/property/PropertyTable.h"

namespace ov::curlew {

const PropertyRow* FindPropertyRow(std::uint16_t index) {
    return index < kPropertyCount ? &kPropertyTable[index] : nullptr;
}

std::optional<std::uint16_t> FindPropertyIndex(std::uint16_t code) {
    // The RawJpegTransferStatus row holds kNoPropertyCode, so without this check the search would
    // return its index.
    if (code == kNoPropertyCode) return std::nullopt;
    for (std::uint16_t i = 0; i < kPropertyCount; ++i)
        if (kPropertyTable[i].code == code) return i;
    return std::nullopt;
}

PtpType GetPtpDataType(std::uint16_t code) {
    if (code == kNoPropertyCode) return PtpType::kNone;
    for (const PtpTypeEntry& e : kPtpTypeTable)
        if (e.code == code) return e.type;
    return PtpType::kNone;
}

PtpType GetPropertyDataType(std::uint16_t index) {
    const PropertyRow* row = FindPropertyRow(index);
    return row ? GetPtpDataType(row->code) : PtpType::kNone;
}

}  // namespace ov::curlew
