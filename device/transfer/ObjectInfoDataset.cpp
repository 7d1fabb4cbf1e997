/*
 * Decodes a camera's ObjectInfo dataset into sizes, a UTF-16 file name and a capture date. The
 * fixed fields are fetched through copies of the reader, while the strings advance the reader
 * itself. A dataset that ends early still gives a result, with the fields not reached left at
 * their defaults.
 */
#include "device/transfer/ObjectInfoDataset.h"

namespace ov::device {

namespace {

constexpr std::size_t kCompressedSizeOffset = 8;
constexpr std::size_t kPixWidthOffset = 26;
constexpr std::size_t kPixHeightOffset = 30;
constexpr std::size_t kFileNameOffset = 52;
// YYYYMMDDThhmmss
constexpr std::size_t kDateUnits = 15;

std::uint32_t U32At(codec::ByteReader in, std::size_t offset) {
    std::uint32_t v = 0;
    if (in.Seek(offset)) in.U32(v);
    return v;
}

// The units of one PTP string; the reader stops after it. A string cut short keeps the units received.
std::vector<std::uint16_t> ReadUnits(codec::ByteReader& in) {
    std::uint8_t count = 0;
    std::vector<std::uint16_t> units;
    if (!in.U8(count)) return units;
    // The count is in 16-bit units, not bytes: a count of 3 consumes six bytes after the count
    // byte.
    for (std::uint8_t i = 0; i < count; ++i) {
        std::uint16_t u = 0;
        if (!in.U16(u)) break;
        units.push_back(u);
    }
    return units;
}

// Digits are not checked: each unit's low byte less '0', in 16-bit arithmetic.
std::uint16_t Number(const std::vector<std::uint16_t>& units, std::size_t first, std::size_t count) {
    std::uint16_t v = 0;
    for (std::size_t i = 0; i < count; ++i)
        v = static_cast<std::uint16_t>(v * 10 + static_cast<std::uint16_t>((units[first + i] & 0xFF) - '0'));
    return v;
}

}  // namespace

DecodedObjectInfo DecodeObjectInfo(codec::ByteReader in) {
    DecodedObjectInfo info;
    info.compressedSize = U32At(in, kCompressedSizeOffset);
    info.width = U32At(in, kPixWidthOffset);
    info.height = U32At(in, kPixHeightOffset);
    if (!in.Seek(kFileNameOffset)) return info;
    info.fileName = ReadUnits(in);
    // Must follow the file name read, whose length decides where this string begins.
    const auto date = ReadUnits(in);
    if (date.size() >= kDateUnits) {
        info.captureDate.year = Number(date, 0, 4);
        info.captureDate.month = Number(date, 4, 2);
        info.captureDate.day = Number(date, 6, 2);
        // Unit 8 is the T between date and time, so the hour starts at 9: "20240131T154500" gives
        // 15, 45, 0.
        info.captureDate.hour = Number(date, 9, 2);
        info.captureDate.minute = Number(date, 11, 2);
        info.captureDate.second = Number(date, 13, 2);
    }
    return info;
}

}  // namespace ov::device
