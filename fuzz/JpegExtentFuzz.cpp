// The sample host's walk to the end of a JPEG inside a buffer that may hold stale bytes behind it.
#include "base/JpegExtent.h"
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto length = ov::codec::JpegLength(std::span(data, size));
    if (length && (*length > size || *length < 4)) std::abort();
    return 0;
}
