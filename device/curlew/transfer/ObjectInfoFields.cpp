/*
 * Turns a handle and a decoded dataset into record fields through two lookups, the handle's class
 * and the picture's width, and writes to the record only after both have succeeded.
 */
#include "device/curlew/transfer/ObjectInfoFields.h"
#include "contracts/DeviceRequestRecords.h"
#include <iterator>
#include <optional>

namespace ov::curlew {

namespace {

constexpr device::HandleKindRow kKinds[] = {{1, 3}, {5, 1}, {6, 2}, {8, 4}, {11, 5}};

// The image-size index is the row of the picture's width.
constexpr std::uint32_t kWidths[] = {6000, 4496, 2992, 640, 1280, 1920};

// Only an exact width matches: 2992 gives index 2, 3000 gives none. Reordering kWidths would
// change the indices reported.
std::optional<std::int32_t> SizeIndexOf(std::uint32_t width) {
    for (std::size_t i = 0; i < std::size(kWidths); ++i)
        if (kWidths[i] == width) return static_cast<std::int32_t>(i);
    return std::nullopt;
}

}  // namespace

DeviceControlResult DescribeObjectInfo(std::uint32_t handle, const device::DecodedObjectInfo& info,
                                       ObjectInfoRecord& record) {
    const auto kind = device::ObjectKindOf(kKinds, handle);
    if (!kind) return kObjectClassUnknown;
    const auto sizeIndex = SizeIndexOf(info.width);
    if (!sizeIndex) return kImageWidthUnknown;
    record.kind = *kind;
    record.imageSizeIndex = *sizeIndex;
    record.compressedSize = info.compressedSize;
    record.thumbnailSize = kOvThumbnailSize;
    // Derived from the kind stored above, so record.kind has to be set first.
    record.flag = static_cast<std::uint16_t>(device::StillPictureFlag(record.kind, handle));
    device::CopyCaptureDate(info.captureDate, record);
    return 0;
}

}  // namespace ov::curlew
