// The thumbnail JPEG decoder: as the object transfer runs it on the camera's bytes in place, and on its
// own for pictures larger than a thumbnail.
#include "device/jpeg/JpegDecoder.h"
#include "device/transfer/ThumbnailDecode.h"
#include <algorithm>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t kThumbnailBytes = 160 * 120 * 3;
    std::vector<std::uint8_t> buffer(std::max(size, kThumbnailBytes));
    std::copy(data, data + size, buffer.begin());
    ov::device::DecodeThumbnailInPlace(buffer, size, {});

    using namespace ov::jpeg;
    JpegStream stream;
    JpegInitStream(stream, data, size);
    JpegDecoder decoder;
    if (!JpegSetInput(decoder, stream)) return 0;
    std::uint16_t width = 0, height = 0;
    std::uint32_t components = 0, workSize = 0;
    if (!JpegReadHeaders(decoder, width, height, components, workSize)) return 0;
    if (static_cast<std::size_t>(width) * height > 512 * 512 || workSize > (8u << 20)) return 0;
    std::vector<std::int32_t> work(workSize / 4);
    // Room for whole MCU rows and columns: the decoder refuses a picture that does not fit.
    std::vector<std::uint8_t> picture(static_cast<std::size_t>(width + 16) * (height + 16) * components);
    JpegDecode(decoder, picture, work);
    return 0;
}
