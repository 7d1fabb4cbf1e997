/*
 * Assembles a thumbnail from rectangles that may arrive in any order. The first accepted one fixes
 * the picture size and allocates the pixels; later ones must agree with it. Pixels are counted on
 * first arrival, which is how completeness is known.
 */
#include "base/ByteReader.h"
#include "contracts/TarnConstants.h"
#include "tools/samplehost/ThumbnailPicture.h"
#include <cstdio>
#include <cstring>

namespace ov::samplehost {

namespace {

constexpr std::uint32_t kRgbColorSpace = 2;
constexpr std::size_t kBytesPerPixel = 3;

}  // namespace

bool ThumbnailPicture::Place(const TARNImageDataInfo& info, const void* data, std::size_t size) {
    if (info.colorSpace != kRgbColorSpace || info.bitsPerComponent[0] != 8 || info.bitsPerComponent[1] != 8 ||
        info.bitsPerComponent[2] != 8)
        return false;
    if (info.totalWidth == 0 || info.totalHeight == 0 || info.totalWidth > kMaxSide || info.totalHeight > kMaxSide)
        return false;
    if (width_ != 0 && (info.totalWidth != width_ || info.totalHeight != height_)) return false;
    // Compared as 64-bit sums: the camera's numbers may be anything.
    if (static_cast<std::uint64_t>(info.left) + info.width > info.totalWidth ||
        static_cast<std::uint64_t>(info.top) + info.height > info.totalHeight)
        return false;
    const std::size_t rowBytes = static_cast<std::size_t>(info.width) * kBytesPerPixel;
    // Rows may be padded: 160 pixels need 480 bytes, and a larger bytesPerRow is accepted.
    if (info.bytesPerRow < rowBytes) return false;
    if (static_cast<std::uint64_t>(info.bytesPerRow) * info.height > size) return false;
    // Reached only after all the checks, so a refused rectangle leaves the picture unchanged.
    if (width_ == 0) {
        width_ = info.totalWidth;
        height_ = info.totalHeight;
        rgb_.assign(static_cast<std::size_t>(width_) * height_ * kBytesPerPixel, 0);
        filled_.assign(static_cast<std::size_t>(width_) * height_, false);
    }
    // An empty rectangle places nothing; at the right edge its first pixel would be one past the picture.
    if (info.width == 0 || info.height == 0) return true;
    codec::ByteReader reader(data, static_cast<std::size_t>(info.bytesPerRow) * info.height);
    for (std::uint32_t row = 0; row < info.height; ++row) {
        // Index in pixels, not bytes: in a picture 160 wide, top 10 and left 20 give 1620, which
        // is byte 4860.
        const std::size_t first = static_cast<std::size_t>(info.top + row) * width_ + info.left;
        // Takes the whole row with its padding, so the next pass starts at the next row.
        codec::ByteReader line = reader.Sub(info.bytesPerRow);
        if (!line.Bytes(&rgb_[first * kBytesPerPixel], rowBytes)) return false;  // not reached: sizes checked
        for (std::size_t i = first; i < first + info.width; ++i) {
            if (!filled_[i]) ++placed_;
            filled_[i] = true;
        }
    }
    return true;
}

// Pixels that never arrived are black. A 160 x 120 picture gives 15 header bytes and 57600 of
// pixels.
std::vector<std::uint8_t> ThumbnailPicture::Ppm() const {
    char header[40];
    const int n = std::snprintf(header, sizeof header, "P6\n%u %u\n255\n", width_, height_);
    std::vector<std::uint8_t> file(header, header + n);
    file.insert(file.end(), rgb_.begin(), rgb_.end());
    return file;
}

}  // namespace ov::samplehost
