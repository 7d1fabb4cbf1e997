// The live-view block: whether its picture arrived whole, where its JPEG starts, and a decoded picture of
// any shape centred or cropped into a frame of any shape, rows as the input lays them out.
#include "camfeed/LiveViewLayout.h"
#include "device/plover/transfer/LiveViewBlock.h"
#include "fuzz/FuzzInput.h"
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto start = ov::camfeed::FindJpegStart(data, size);
    if (start && *start >= size) std::abort();
    // A block counted whole with the camera's header has its picture inside it.
    const bool header = size >= 4 && data[0] == 0 && data[1] == 1 && data[2] == 0 && data[3] == 0;
    if (ov::device::HoldsWholeLiveViewPicture({data, size}) && header && !start) std::abort();

    ov::fuzz::FuzzInput in(data, size);
    ov::camfeed::PixelRows picture;
    picture.width = static_cast<std::int8_t>(in.U8());
    picture.height = static_cast<std::int8_t>(in.U8());
    picture.rowBytes = in.U16() % 512;
    ov::camfeed::FrameRows frame;
    frame.width = static_cast<std::int8_t>(in.U8());
    frame.height = static_cast<std::int8_t>(in.U8());
    frame.stride = in.U16() % 512;
    std::vector<std::uint8_t> frameBytes(in.U16() % 20000, 0x77);
    frame.bytes = frameBytes;
    picture.bytes = in.Rest();
    const bool holds = ov::camfeed::HoldsRows(picture) && ov::camfeed::HoldsRows(frame);
    if (ov::camfeed::CentrePicture(picture, frame) != holds) std::abort();
    return 0;
}
