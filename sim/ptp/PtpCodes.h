#pragma once
// PTP codes the simulated cameras speak: the shared vocabulary (operations, responses and data types
// unqualified, events and property codes as ev:: and dpc::), and what only the simulator needs.
#include <cstdint>

#include "contracts/PtpCodes.h"

namespace ov::sim::ptp {

using namespace ov::ptp::op;
using namespace ov::ptp::rc;
using namespace ov::ptp::type;
namespace ev = ov::ptp::ev;
namespace dpc = ov::ptp::dpc;

// Bytes of one value of a scalar type; 0 for arrays and strings.
constexpr unsigned ScalarSize(std::uint16_t type) {
    switch (type) {
    case kInt8:
    case kUInt8:
        return 1;
    case kInt16:
    case kUInt16:
        return 2;
    case kInt32:
    case kUInt32:
        return 4;
    case kInt64:
    case kUInt64:
        return 8;
    default:
        return 0;
    }
}
constexpr bool IsSigned(std::uint16_t type) {
    return type == kInt8 || type == kInt16 || type == kInt32 || type == kInt64;
}

// Forms of a DevicePropDesc.
inline constexpr std::uint8_t kFormNone = 0;
inline constexpr std::uint8_t kFormRange = 1;
inline constexpr std::uint8_t kFormEnum = 2;

// Object formats.
inline constexpr std::uint16_t kFormatUndefined = 0x3000;
inline constexpr std::uint16_t kFormatAssociation = 0x3001;
inline constexpr std::uint16_t kFormatMov = 0x300D;
inline constexpr std::uint16_t kFormatExifJpeg = 0x3801;
inline constexpr std::uint16_t kFormatTiff = 0x380D;
inline constexpr std::uint16_t kFormatJfif = 0x3808;
inline constexpr std::uint16_t kFormatRaw = 0x3000;

}  // namespace ov::sim::ptp
