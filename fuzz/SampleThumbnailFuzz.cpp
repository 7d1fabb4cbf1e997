// The sample host putting a thumbnail together from the rectangles a module delivers, whatever the
// rectangles' numbers say.
#include "fuzz/FuzzInput.h"
#include "tools/samplehost/ThumbnailPicture.h"
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ov::fuzz::FuzzInput in(data, size);
    ov::samplehost::ThumbnailPicture picture;
    while (!in.AtEnd()) {
        ov::TARNImageDataInfo info{};
        info.colorSpace = in.U8() & 0x80 ? 1 : 2;
        info.bitsPerComponent[0] = info.bitsPerComponent[1] = info.bitsPerComponent[2] = in.U8() & 0x80 ? 16 : 8;
        // Each bit from 0x80 down to 0x02 frees one number to take any 32-bit value; a clear bit
        // keeps it small, so 0x82 leaves only totalWidth and bytesPerRow unbounded.
        const std::uint8_t wide = in.U8();
        info.totalWidth = wide & 0x80 ? in.U32() : in.U16() % 400;
        info.totalHeight = wide & 0x40 ? in.U32() : in.U16() % 400;
        info.left = wide & 0x20 ? in.U32() : in.U16() % 400;
        info.top = wide & 0x10 ? in.U32() : in.U16() % 400;
        info.width = wide & 0x08 ? in.U32() : in.U16() % 400;
        info.height = wide & 0x04 ? in.U32() : in.U16() % 400;
        info.bytesPerRow = wide & 0x02 ? in.U32() : in.U16() % 1400;
        // The length is drawn apart from the rectangle's numbers, so the bytes may be too few for
        // them, or none once the input runs out.
        const auto bytes = in.Bytes(in.U16());
        picture.Place(info, bytes.data(), bytes.size());
    }
    const auto ppm = picture.Ppm();
    // Three bytes a pixel is the floor, as the PPM header comes on top.
    if (ppm.size() < static_cast<std::size_t>(picture.Width()) * picture.Height() * 3) std::abort();
    return 0;
}
