/*
 * Finds the JPEG inside a live-view block and copies decoded pixels, centred, into a video frame.
 * Both jobs check sizes against the bytes really present before they form an offset. The picture
 * and the frame both run bottom row first, so rows are copied in the same order without a flip.
 */
#include "camfeed/LiveViewLayout.h"
#include "base/ByteReader.h"
#include <algorithm>

namespace ov::camfeed {

namespace {

constexpr std::size_t kScanLimit = 1024;
constexpr std::size_t kFallbackStart = 512;
constexpr std::size_t kHeaderBytes = 12;
constexpr std::size_t kPixelBytes = 3;

bool Holds(std::size_t available, int width, int height, std::size_t rowBytes) {
    if (width <= 0 || height <= 0) return false;
    const std::size_t pixels = static_cast<std::size_t>(width) * kPixelBytes;
    const std::size_t before = static_cast<std::size_t>(height) - 1;  // rows ahead of the last
    // The test divides instead of multiplying, so that large sizes cannot overflow. For 2 x 3
    // pixels with rows 8 bytes apart, 22 bytes are enough: (22 - 6) / 2 = 8. With 21 bytes the
    // quotient is 7 and the rows do not fit.
    if (rowBytes < pixels || pixels > available) return false;
    // The last row needs only its pixels, the rows ahead of it their whole length.
    return before == 0 || rowBytes <= (available - pixels) / before;
}

}  // namespace

std::optional<std::size_t> FindJpegStart(const std::uint8_t* bytes, std::size_t count) {
    codec::ByteReader reader(bytes, count);
    std::size_t start = kFallbackStart;
    std::uint8_t b0 = 0, b1 = 0, b2 = 0, b3 = 0;
    if (reader.PeekU8(0, b0) && reader.PeekU8(1, b1) && reader.PeekU8(2, b2) && reader.PeekU8(3, b3) && b0 == 0 &&
        b1 == 1 && b2 == 0 && b3 == 0) {
        // The offset is only there when the whole header arrived.
        std::uint32_t offset = 0;
        if (count < kHeaderBytes || !reader.Skip(8) || !reader.U32BE(offset)) return std::nullopt;
        start = offset;
    } else {
        for (std::size_t p = 0; p < kScanLimit; ++p) {
            std::uint8_t a = 0, b = 0;
            // The block ended before a marker was found, so start keeps its fallback of 512; the
            // check after the loop then refuses a block of 512 bytes or fewer.
            if (!reader.PeekU8(p, a) || !reader.PeekU8(p + 1, b)) break;
            if (a == 0xFF && b == 0xD8) {
                start = p;
                break;
            }
        }
    }
    if (start >= count) return std::nullopt;
    return start;
}

bool HoldsRows(const PixelRows& rows) { return Holds(rows.bytes.size(), rows.width, rows.height, rows.rowBytes); }

bool HoldsRows(const FrameRows& rows) { return Holds(rows.bytes.size(), rows.width, rows.height, rows.stride); }

bool CentrePicture(const PixelRows& picture, const FrameRows& frame) {
    if (!HoldsRows(picture) || !HoldsRows(frame)) return false;
    // When the frame is larger in neither direction, the copy below covers all its pixels and
    // clearing would be wasted.
    if (frame.width > picture.width || frame.height > picture.height)
        std::fill(frame.bytes.begin(), frame.bytes.end(), std::uint8_t{0});
    const int cw = std::min(frame.width, picture.width);
    const int ch = std::min(frame.height, picture.height);
    // In each direction at least one of the two offsets is 0. A 640-pixel row in an 800-pixel
    // frame gives sx = 0 and tx = 80; the other way round, sx = 80 and tx = 0.
    const auto sx = static_cast<std::size_t>((picture.width - cw) / 2);
    const auto sy = static_cast<std::size_t>((picture.height - ch) / 2);
    const auto tx = static_cast<std::size_t>((frame.width - cw) / 2);
    const auto ty = static_cast<std::size_t>((frame.height - ch) / 2);
    const std::size_t rowPixels = static_cast<std::size_t>(cw) * kPixelBytes;
    for (std::size_t r = 0; r < static_cast<std::size_t>(ch); ++r) {
        const auto from = picture.bytes.subspan((sy + r) * picture.rowBytes + sx * kPixelBytes, rowPixels);
        std::copy(from.begin(), from.end(), frame.bytes.subspan((ty + r) * frame.stride + tx * kPixelBytes).begin());
    }
    return true;
}

}  // namespace ov::camfeed
