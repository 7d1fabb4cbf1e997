/*
 * Walks a DeviceInfo dataset front to back with one bounds-checked reader, as each field's
 * position depends on the lengths before it. Fields not needed are still read or skipped to reach
 * the operation list and the model string, and a failed read gives nullopt.
 */
#include "base/ByteReader.h"
#include "device/DeviceInfoParser.h"
#include "contracts/PtpCodes.h"
#include <algorithm>

namespace ov::device {

namespace {

using ov::codec::ByteReader;

constexpr std::size_t kMaxModelChars = 256;

bool SkipString(ByteReader& r) {
    std::uint8_t count = 0;
    return r.U8(count) && r.Skip(std::size_t{count} * 2);
}

bool SkipArray(ByteReader& r) {
    std::uint32_t count = 0;
    // Comparing with half the remaining bytes bounds the count before it is doubled: with 10 bytes
    // left, 5 elements pass and 6 fail.
    return r.U32(count) && count <= r.Remaining() / 2 && r.Skip(std::size_t{count} * 2);
}

}  // namespace

std::optional<DeviceInfoSummary> ParseDeviceInfo(std::span<const std::uint8_t> bytes) {
    ByteReader r(bytes);
    DeviceInfoSummary out;
    std::uint16_t u16 = 0;
    std::uint32_t u32 = 0;
    if (!r.U16(u16) || !r.U32(u32) || !r.U16(u16) || !SkipString(r) || !r.U16(u16)) return std::nullopt;

    std::uint32_t opCount = 0;
    if (!r.U32(opCount) || opCount > r.Remaining() / 2) return std::nullopt;
    for (std::uint32_t i = 0; i < opCount; ++i) {
        if (!r.U16(u16)) return std::nullopt;
        if (u16 == ptp::op::kSetCameraLock) out.supportsSessionCheck = true;
    }
    for (int array = 0; array < 4; ++array)  // events, properties, capture formats, image formats
        if (!SkipArray(r)) return std::nullopt;
    if (!SkipString(r)) return std::nullopt;  // manufacturer

    std::uint8_t chars = 0;
    if (!r.U8(chars)) return std::nullopt;
    std::array<char, kMaxModelChars> text{};
    // Every character is read even when not kept, so a cut-off string fails. A count of 70 reads
    // 70 characters, of which the copy below keeps 64.
    for (std::size_t i = 0; i < chars; ++i) {
        if (!r.U16(u16)) return std::nullopt;
        if (i < text.size()) text[i] = u16 < 0x80 ? static_cast<char>(u16) : '?';
    }
    // The device-version string after it is not used.
    const std::size_t keep = std::min<std::size_t>(chars, out.model.size());
    std::copy_n(text.begin(), keep, out.model.begin());
    return out;
}

}  // namespace ov::device
