/*
 * Translates a handle's class into an object kind and a picture's pixel size into a size index,
 * both by fixed tables. A class or size without a row gives no value, which ReadObjectInfo turns
 * into an error word.
 */
#include "device/plover/transfer/ObjectInfoCodec.h"

namespace ov::device {

namespace {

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

// Each row pairs a handle class with its object kind, so class 5 gives kind 1 and class 11 gives
// kind 5.
constexpr HandleKindRow kKinds[] = {{1, 3}, {5, 1}, {6, 2}, {8, 4}, {11, 5}, {12, 6}};

}  // namespace

std::optional<std::int32_t> ObjectKindOfHandle(std::uint32_t handle) { return ObjectKindOf(kKinds, handle); }

// The first match wins, so a width's exact heights must stand before its height-0 row. Width 3024
// gives 11 at height 1696, 2 at 2016 and 8 at any other height.
std::optional<std::int32_t> PictureSizeIndex(std::uint32_t width, std::uint32_t height) {
    for (const auto& row : kSizeRows)
        if (row.width == width && (row.height == 0 || row.height == height)) return row.index;
    return std::nullopt;
}

}  // namespace ov::device
