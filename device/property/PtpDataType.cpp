/*
 * Gives the byte width of a PTP scalar, the same for signed and unsigned.
 */
#include "device/property/PtpDataType.h"

namespace ov::device {

std::size_t PtpScalarSize(PtpType type) {
    switch (type) {
    case PtpType::kInt8:
    case PtpType::kUInt8:
        return 1;
    case PtpType::kInt16:
    case PtpType::kUInt16:
        return 2;
    case PtpType::kInt32:
    case PtpType::kUInt32:
        return 4;
    case PtpType::kInt64:
    case PtpType::kUInt64:
        return 8;
    // 128-bit integers also end here, so a type that passes IsPtpInteger can still give 0.
    default:
        return 0;
    }
}

}  // namespace ov::device
