#include "device/curlew/transfer/ObjectInfoFields.h"
#include "contracts/DeviceRequestRecords.h"
#include <iterator>
#include <optional>

namespace ov::curlew {

namespace {

constexpr std::uint32_t kFlagBit = 26;

struct KindRow {
    std::uint32_t handleClass;
    std::int32_t kind;
};
constexpr KindRow kKinds[] = {{1, 3}, {5, 1}, {6, 2}, {8, 4}, {11, 5}};

// The image-size index is the row of the picture's width.
constexpr std::uint32_t kWidths[] = {6000, 4496, 2992, 640, 1280, 1920};

std::optional<std::int32_t> KindOf(std::uint32_t handle) {
    for (const auto& row : kKinds)
        if (row.handleClass == device::ObjectHandleClass(handle)) return row.kind;
    return std::nullopt;
}

std::optional<std::int32_t> SizeIndexOf(std::uint32_t width) {
    for (std::size_t i = 0; i < std::size(kWidths); ++i)
        if (kWidths[i] == width) return static_cast<std::int32_t>(i);
    return std::nullopt;
}

}  // namespace

DeviceControlResult DescribeObjectInfo(std::uint32_t handle, const device::DecodedObjectInfo& info,
                                       ObjectInfoRecord& record) {
    const auto kind = KindOf(handle);
    if (!kind) return kObjectClassUnknown;
    const auto sizeIndex = SizeIndexOf(info.width);
    if (!sizeIndex) return kImageWidthUnknown;
    record.kind = *kind;
    record.imageSizeIndex = *sizeIndex;
    record.compressedSize = info.compressedSize;
    record.thumbnailSize = kOvThumbnailSize;
    record.flag = (record.kind == 1 || record.kind == 3) ? static_cast<std::uint16_t>((handle >> kFlagBit) & 1) : 0;
    device::CopyCaptureDate(info.captureDate, record);
    return 0;
}

}  // namespace ov::curlew
