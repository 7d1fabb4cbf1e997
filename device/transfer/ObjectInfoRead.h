#pragma once
// GetObjectInfo of one handle, decoded: how both modules' object-information commands read the dataset
// before each fills its own record from it (ReadObjectDescription: the whole command).
#include "base/ByteReader.h"
#include "contracts/PtpCodes.h"
#include "device/ResultWords.h"
#include "device/transfer/ObjectFileName.h"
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

// Command 7 read directly: the session of the record (null: none, or not session handle 1 gives
// noSession), the handle's dataset, the module's own fields from it (fill(info, record) answers a
// refusal of the object), and the file name.
template <class Session, class Record, class Fill>
DeviceControlResult ReadObjectDescription(Session* session, Record& record, DeviceControlResult noSession, Fill fill) {
    if (!session || record.session != kOvDevCtrlSessionHandle) return noSession;
    DecodedObjectInfo info;
    const DeviceControlResult r = ReadObjectInfoDataset(*session, record.handle, info);
    if (!Succeeded(r)) return r;
    const DeviceControlResult filled = fill(info, record);
    if (!Succeeded(filled)) return filled;
    CopyObjectFileName(info.fileName, record.fileName, sizeof record.fileName);
    return 0;
}

}  // namespace ov::device
