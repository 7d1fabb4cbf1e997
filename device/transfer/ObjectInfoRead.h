#pragma once
// GetObjectInfo of one handle, decoded: how both modules' object-information commands read the dataset
// before each fills its own record from it.
#include "base/ByteReader.h"
#include "contracts/PtpCodes.h"
#include "device/ResultWords.h"
#include "device/transfer/ObjectInfoDataset.h"
#include <algorithm>
#include <cstdint>
#include <vector>

namespace ov::device {

template <class Session>
DeviceControlResult ReadObjectInfoDataset(Session& session, std::uint32_t handle, DecodedObjectInfo& info) {
    std::vector<std::uint8_t> buffer(kObjectInfoBufferSize, 0);
    typename Session::Transaction t;
    t.code = ptp::op::kGetObjectInfo;
    t.params[0] = handle;
    t.dataLength = kObjectInfoBufferSize;
    t.data = buffer.data();
    const DeviceControlResult r = session.Transact(t);
    if (!Succeeded(r)) return r;
    // Only the bytes the camera sent count.
    info = DecodeObjectInfo(codec::ByteReader(buffer.data(), std::min(t.dataLength, kObjectInfoBufferSize)));
    return 0;
}

}  // namespace ov::device
