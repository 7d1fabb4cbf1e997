#pragma once
// What CamletB's object-information command makes of a handle and a decoded ObjectInfo dataset: the
// object kind of the handle's class and the picture-size index of its width.
#include "device/transfer/ObjectInfoDataset.h"
#include <cstdint>
#include <optional>

namespace ov::device {

// Classes 11 and 12 are read directly; every other class goes through the transfer queue.
constexpr bool IsDirectObjectHandle(std::uint32_t handle) {
    return ObjectHandleClass(handle) == 11 || ObjectHandleClass(handle) == 12;
}

// The object kind of a handle class (1 to 6); none for a class the module does not know.
std::optional<std::int32_t> ObjectKindOfHandle(std::uint32_t handle);
// The picture-size index of a picture's pixel width and height; none for a width the module does not know.
std::optional<std::int32_t> PictureSizeIndex(std::uint32_t width, std::uint32_t height);

}  // namespace ov::device
