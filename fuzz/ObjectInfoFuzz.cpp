// The camera's ObjectInfo dataset, and the handle classes and picture sizes read with it.
#include "device/plover/transfer/ObjectInfoCodec.h"
#include "fuzz/FuzzInput.h"
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ov::fuzz::FuzzInput choices(data, size);
    const std::uint32_t handle = choices.U32();
    ov::device::ObjectKindOfHandle(handle);
    const auto info = ov::device::DecodeObjectInfo(ov::codec::ByteReader(data, size));
    ov::device::PictureSizeIndex(info.width, info.height);
    // A PTP string counts at most 255 units.
    if (info.fileName.size() > 255) std::abort();
    return 0;
}
