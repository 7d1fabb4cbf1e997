#include "device/transfer/ThumbnailDecode.h"
#include "base/JpegExtent.h"
#include "device/jpeg/JpegDecoder.h"
#include "contracts/DeviceRequestRecords.h"
#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

namespace ov::device {

namespace {
constexpr std::size_t kThumbnailBytes = static_cast<std::size_t>(kOvThumbnailSize);
constexpr std::uint32_t kMaxThumbnailPixels = 160 * 120;
}  // namespace

DeviceControlResult DecodeThumbnailInPlace(std::span<std::uint8_t> buffer, std::size_t received,
                                           const ThumbnailWords& words) {
    // The picture is written over the buffer: a buffer that cannot hold it keeps the camera's bytes.
    if (buffer.size() < kThumbnailBytes) return 0;
    // An answer that holds nothing, or a JPEG whose end did not arrive, is no picture.
    const std::span<const std::uint8_t> answer(buffer.data(), std::min(received, buffer.size()));
    if (answer.size() < 2 || (codec::StartsJpeg(answer) && !codec::JpegLength(answer))) return words.cut;
    const std::size_t jpegBytes = std::min(received, kThumbnailBytes);

    jpeg::JpegStream stream;
    jpeg::JpegInitStream(stream, buffer.data(), jpegBytes);
    jpeg::JpegDecoder decoder;
    jpeg::JpegSetInput(decoder, stream);
    std::uint16_t width = 0, height = 0;
    std::uint32_t components = 0, workSize = 0;
    if (!jpeg::JpegReadHeaders(decoder, width, height, components, workSize)) {
        // What the camera sent stays; nothing of an earlier content of the buffer is handed out with it.
        std::fill(buffer.begin() + static_cast<std::ptrdiff_t>(jpegBytes),
                  buffer.begin() + static_cast<std::ptrdiff_t>(kThumbnailBytes), std::uint8_t{0});
        return 0;
    }
    if (static_cast<std::uint32_t>(width) * height > kMaxThumbnailPixels) return words.tooLarge;

    std::unique_ptr<std::uint8_t[]> picture(new (std::nothrow) std::uint8_t[kThumbnailBytes]());
    if (!picture) return words.pictureNoMemory;
    const std::size_t workWords = workSize / 4;
    std::unique_ptr<std::int32_t[]> work(new (std::nothrow) std::int32_t[workWords + 1]());
    if (!work) return words.workNoMemory;
    jpeg::JpegDecode(decoder, {picture.get(), kThumbnailBytes}, {work.get(), workWords});
    std::memcpy(buffer.data(), picture.get(), kThumbnailBytes);
    return 0;
}

}  // namespace ov::device
