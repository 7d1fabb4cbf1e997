/*
 * Decodes a camera's ObjectInfo dataset and maps object handles and picture dimensions to small
 * numbers through constant tables. DecodeObjectInfo reads three fixed fields by absolute offset,
 * then takes the two strings in sequence from one reader, because the second starts where the
 * first ends. Both lookups return no value for input outside their tables, so a caller has to
 * handle an empty result. No state is kept between calls.
 */
#include "device/transfer/ObjectInfoCodec.h"

namespace ov::device {

namespace {

constexpr std::size_t kCompressedSizeOffset = 8;
constexpr std::size_t kPixWidthOffset = 26;
constexpr std::size_t kPixHeightOffset = 30;
constexpr std::size_t kFileNameOffset = 52;
// YYYYMMDDThhmmss
constexpr std::size_t kDateUnits = 15;

// The first matching row wins, so a row with height 0 must come after the exact rows of its width:
// 3024 x 1696 gives 11, 3024 x 2016 gives 2, and 3024 with another height gives 8.
struct SizeRow {
    std::uint32_t width;
    std::uint32_t height;  // 0: any height
    std::int32_t index;
};

// Rows of one width are searched in order; a row with height 0 takes every other height.
constexpr SizeRow kSizeRows[] = {
    {1920, 0, 13},    {1968, 0, 5},     {2000, 0, 8},    {2704, 0, 19},    {2752, 0, 25},    {2944, 0, 4},
    {3008, 0, 7},     {3024, 1696, 11}, {3024, 2016, 2}, {3024, 0, 8},     {3440, 0, 22},    {3840, 0, 12},
    {3936, 0, 3},     {4016, 0, 6},     {4048, 0, 18},   {4128, 2320, 28}, {4128, 2752, 16}, {4128, 0, 24},
    {4528, 2544, 10}, {4528, 0, 1},     {5152, 0, 21},   {5408, 0, 17},    {5504, 0, 23},    {6048, 3400, 9},
    {6048, 0, 0},     {6192, 3480, 27}, {6192, 0, 15},   {6880, 0, 20},    {8256, 4640, 26}, {8256, 0, 14},
};

struct KindRow {
    std::uint32_t handleClass;
    std::int32_t kind;
};
constexpr KindRow kKinds[] = {{1, 3}, {5, 1}, {6, 2}, {8, 4}, {11, 5}, {12, 6}};

// The reader is taken by value, so this seek does not move the caller's position; a failed seek
// yields 0.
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
    // For the units "2024", v runs 2, 20, 202, 2024.
    for (std::size_t i = 0; i < count; ++i)
        v = static_cast<std::uint16_t>(v * 10 + static_cast<std::uint16_t>((units[first + i] & 0xFF) - '0'));
    return v;
}

}  // namespace

// The class is the handle's top five bits: 0x28000000 >> 27 is 5, which gives kind 1.
std::optional<std::int32_t> ObjectKindOfHandle(std::uint32_t handle) {
    for (const auto& row : kKinds)
        if (row.handleClass == ObjectHandleClass(handle)) return row.kind;
    return std::nullopt;
}

std::optional<std::int32_t> PictureSizeIndex(std::uint32_t width, std::uint32_t height) {
    for (const auto& row : kSizeRows)
        if (row.width == width && (row.height == 0 || row.height == height)) return row.index;
    return std::nullopt;
}

DecodedObjectInfo DecodeObjectInfo(codec::ByteReader in) {
    DecodedObjectInfo info;
    info.compressedSize = U32At(in, kCompressedSizeOffset);
    info.width = U32At(in, kPixWidthOffset);
    info.height = U32At(in, kPixHeightOffset);
    if (!in.Seek(kFileNameOffset)) return info;
    info.fileName = ReadUnits(in);
    const auto date = ReadUnits(in);
    // Number indexes without a bounds check, up to unit 14 here, so a shorter string must leave
    // the date at zero.
    if (date.size() >= kDateUnits) {
        info.captureDate.year = Number(date, 0, 4);
        info.captureDate.month = Number(date, 4, 2);
        info.captureDate.day = Number(date, 6, 2);
        info.captureDate.hour = Number(date, 9, 2);
        info.captureDate.minute = Number(date, 11, 2);
        info.captureDate.second = Number(date, 13, 2);
    }
    return info;
}

}  // namespace ov::device
