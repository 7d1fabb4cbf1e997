#pragma once
// What Camlet's command 7 makes of a handle and the ObjectInfo dataset the camera sent for it: the kind
// from the handle's class, the image-size index from the picture's width, the sizes, the flag and the
// capture date. Pure codec; the file name is converted by the caller (device/transfer/ObjectFileName.h).
#include "device/curlew/ResultWords.h"
#include "device/transfer/ObjectInfoDataset.h"
#include <cstdint>

namespace ov::curlew {

// The record's fields but the file name; kObjectClassUnknown for a handle of a class the family does not
// describe, kImageWidthUnknown for a width outside its size table (the record is left as it was).
DeviceControlResult DescribeObjectInfo(std::uint32_t handle, const device::DecodedObjectInfo& info,
                                       ObjectInfoRecord& record);

}  // namespace ov::curlew
