#pragma once
// A thumbnail as the module delivers it: RGB rectangles of an announced picture size, put together
// and written out as a binary PPM. Pure code, no Windows headers.
#include "contracts/TarnRecords.h"
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ov::samplehost {

class ThumbnailPicture {
public:
    // A thumbnail larger than this is refused (they are 160 x 120).
    static constexpr std::uint32_t kMaxSide = 4096;

    // Copies one delivered rectangle (`size` bytes at `data`) into the picture; false when it does
    // not fit: another picture size than the first rectangle's, not 8-bit RGB, outside the picture,
    // or fewer bytes than its rows need. Nothing is changed then.
    bool Place(const TARNImageDataInfo& info, const void* data, std::size_t size);
    // Every pixel has arrived.
    bool Complete() const { return width_ != 0 && placed_ == static_cast<std::size_t>(width_) * height_; }
    std::uint32_t Width() const { return width_; }
    std::uint32_t Height() const { return height_; }
    // "P6" header and the RGB rows top down.
    std::vector<std::uint8_t> Ppm() const;

private:
    std::uint32_t width_ = 0;
    std::uint32_t height_ = 0;
    std::vector<std::uint8_t> rgb_;
    std::vector<bool> filled_;  // per pixel, so that a rectangle sent twice is not counted twice
    std::size_t placed_ = 0;
};

}  // namespace ov::samplehost
