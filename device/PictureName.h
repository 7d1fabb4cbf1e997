#pragma once
// The longest file name of a picture: as long as both modules' object records carry it.
#include <cstddef>

namespace ov::device {

inline constexpr std::size_t kPictureNameSize = 64;

}  // namespace ov::device
