#include "device/curlew/transfer/ObjectReads.h"
#include "base/ByteReader.h"
#include "device/curlew/session/CameraSession.h"
#include "device/curlew/transfer/ObjectInfoFields.h"
#include "contracts/DeviceRequestRecords.h"
#include "contracts/PtpCodes.h"
#include "device/DriverWrapper.h"
#include "device/transfer/ObjectFileName.h"
#include "device/transfer/ObjectInfoRead.h"
#include "device/transfer/PartialReads.h"
#include "device/transfer/ThumbnailDecode.h"
#include <algorithm>
#include <memory>
#include <new>
#include <vector>

namespace ov::curlew {

static_assert(device::kTransferFileNameSize == kObjectFileNameSize);

namespace {

using namespace ptp::op;
constexpr std::uint32_t kReadThroughPiece = 2097152;

// One transaction; a part read longer than the transport carries goes in pieces, each at the running
// offset, and an answer short of its piece is asked again from where it stopped (only GetPartialObject
// takes an offset and a length: the other reads cannot be cut). The bytes received come back in
// t.dataLength.
DeviceControlResult Fetch(const ObjectReadContext& context, PtpTransaction& t, bool addressable) {
    auto transact = [&](PtpTransaction& piece) { return context.session->Transact(piece); };
    if (!addressable) return transact(t);
    return device::ReadPartialInPieces(
        t, [&] { return context.driver ? context.driver->MaxTransferSize() : 0u; }, transact, kPartCutShort);
}

}  // namespace

DeviceControlResult ReadObjectInfo(const ObjectReadContext& context, ObjectInfoRecord& record) {
    if (!context.session || record.session != kOvDevCtrlSessionHandle) return kObjectInfoNoSession;
    device::DecodedObjectInfo info;
    const DeviceControlResult r = device::ReadObjectInfoDataset(*context.session, record.handle, info);
    if (!Succeeded(r)) return r;
    const DeviceControlResult described = DescribeObjectInfo(record.handle, info, record);
    if (!Succeeded(described)) return described;
    device::CopyObjectFileName(info.fileName, record.fileName, sizeof record.fileName);
    return 0;
}

DeviceControlResult ReadObjectData(const ObjectReadContext& context, ObjectDataRecord& record) {
    if (!context.session || record.session != kOvDevCtrlSessionHandle) return kObjectDataNoSession;
    if (record.length == 0 && record.dataType != kObjectData_VendorRead) return kObjectDataZeroLength;
    if (record.length != 0 && !record.data) return kObjectDataZeroLength;

    PtpTransaction t;
    t.dataLength = record.length;
    t.data = record.data;
    // A vendor read of length 0 with p3 = 1 makes the camera send one byte; the caller's buffer has
    // room for none, so it lands here.
    std::uint8_t scratch = 0;
    bool addressable = false;
    switch (record.dataType) {
    case kObjectData_Thumbnail:
        t.code = kGetThumb;
        t.params[0] = record.handle;
        break;
    case kObjectData_Part:
        t.code = kGetPartialObject;
        t.params[0] = record.handle;
        t.params[1] = record.offset;
        t.params[2] = record.length;
        addressable = true;
        break;
    case kObjectData_LiveView:
        if (record.length != kLiveViewBlockSize) return kLiveViewLengthWrong;
        t.code = kGetLiveViewImageOld;
        break;
    case kObjectData_VendorRead:
        if (record.length == 0 && record.p3 == 1) {
            record.length = 1;
            t.dataLength = 1;
            t.data = &scratch;
        }
        t.code = kGetPartialObjectHighSpeed;
        t.params[0] = record.handle;
        t.params[1] = record.length;
        t.params[2] = static_cast<std::uint32_t>(record.p3);
        break;
    default:
        return kObjectDataBadType;
    }

    const DeviceControlResult r = Fetch(context, t, addressable);
    if (!Succeeded(r)) return r;
    switch (record.dataType) {
    case kObjectData_Thumbnail:
        return device::DecodeThumbnailInPlace(
            {static_cast<std::uint8_t*>(record.data), record.length}, t.dataLength,
            {kThumbnailPictureNoMemory, kThumbnailWorkNoMemory, kThumbnailTooLarge, kThumbnailCut});
    case kObjectData_LiveView:
        // Every block of the family is whole at its size: a shorter answer holds no whole picture.
        return t.dataLength < kLiveViewBlockSize ? kLiveViewCut : 0;
    case kObjectData_VendorRead:
        // A movie piece as it arrived: the caller counts what it got.
        record.length = t.dataLength;
        return 0;
    default:
        return 0;
    }
}

DeviceControlResult ReadObjectInChunks(CameraSession& session, const device::TransferRequest& request) {
    // One scratch buffer for the process: read-throughs run under the control lock, one at a time.
    static std::unique_ptr<std::uint8_t[]> scratch;
    if (request.bytesRead >= request.objectSize) return 0;
    if (!scratch) scratch.reset(new (std::nothrow) std::uint8_t[kReadThroughPiece]);
    if (!scratch) return kReadThroughNoMemory;
    return device::ReadThroughInPieces<PtpTransaction>(
        request, scratch.get(), kReadThroughPiece, [&](PtpTransaction& t) { return session.Transact(t); });
}

}  // namespace ov::curlew
