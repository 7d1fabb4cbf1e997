#include "base/ByteReader.h"
#include "contracts/PtpCodes.h"
#include "device/plover/session/CameraSession.h"
#include "device/plover/transfer/ObjectReads.h"
#include "device/transfer/ObjectFileName.h"
#include "device/plover/transfer/LiveViewBlock.h"
#include "device/plover/transfer/ObjectInfoCodec.h"
#include "device/transfer/PartialReads.h"
#include "device/plover/transfer/ObjectWords.h"
#include "device/transfer/ObjectInfoRead.h"
#include "device/transfer/ThumbnailDecode.h"
#include <algorithm>
#include <cstring>
#include <vector>
#include <windows.h>

namespace ov::device {

namespace {

using namespace ptp::op;
constexpr std::uint32_t kFlagBit = 26;

// One transaction, or for GetPartialObject chunks the transport can carry, each asked again from where
// an answer stopped short: only that operation takes an offset and a length as its second and third
// parameters. The bytes received come back in t.dataLength.
DeviceControlResult Fetch(const ObjectReadContext& context, PtpTransaction& t, bool addressable) {
    auto transact = [&](PtpTransaction& piece) { return context.session->Transact(piece); };
    if (!addressable) return transact(t);
    return ReadPartialInPieces(t, [&] { return context.maxTransferSize; }, transact, kPartCutShort);
}

// A live-view block counts when its picture arrived whole; the buffer behind what the camera sent is
// cleared, so that nothing of an earlier block goes out with it.
DeviceControlResult CheckLiveViewBlock(const ObjectDataRecord& record, std::uint32_t received) {
    auto* block = static_cast<std::uint8_t*>(record.buffer);
    std::fill(block + received, block + record.length, std::uint8_t{0});
    return HoldsWholeLiveViewPicture({block, received}) ? 0 : kLiveViewPictureCut;
}

}  // namespace

DeviceControlResult ReadObjectInfo(const ObjectReadContext& context, ObjectInfoRecord& record) {
    if (!context.session || record.session != kOvDevCtrlSessionHandle) return kObjectInfoNoSession;
    DecodedObjectInfo info;
    const DeviceControlResult r = ReadObjectInfoDataset(*context.session, record.handle, info);
    if (!Succeeded(r)) return r;

    const auto kind = ObjectKindOfHandle(record.handle);
    if (!kind) return kObjectClassUnknown;
    record.kind = *kind;
    const auto sizeIndex = PictureSizeIndex(info.width, info.height);
    if (!sizeIndex) return kPictureWidthUnknown;
    record.sizeIndex = *sizeIndex;
    record.objectSize = info.compressedSize;
    record.thumbnailSize = kOvThumbnailSize;
    record.flag =
        (record.kind == 1 || record.kind == 3) ? static_cast<std::uint8_t>((record.handle >> kFlagBit) & 1) : 0;
    CopyObjectFileName(info.fileName, record.fileName, sizeof record.fileName);
    CopyCaptureDate(info.captureDate, record);
    return r;
}

DeviceControlResult ReadObjectData(const ObjectReadContext& context, ObjectDataRecord& record) {
    if (!context.session || record.session != kOvDevCtrlSessionHandle) return kObjectDataNoSession;
    if (record.length == 0 && record.dataType != kOvObjectData_VendorData) return kObjectDataZeroLength;
    if (record.length != 0 && !record.buffer) return kObjectDataZeroLength;

    PtpTransaction t;
    t.dataLength = record.length;
    t.data = record.buffer;
    // The closing piece of a movie (length 0, last-piece flag) makes the camera send one byte; the host's
    // buffer has room for none, so the byte lands here.
    std::uint8_t scratch = 0;
    bool addressable = false;
    switch (record.dataType) {
    case kOvObjectData_Thumbnail:
        t.code = kGetThumb;
        t.params[0] = record.handle;
        break;
    case kOvObjectData_Part:
        t.code = kGetPartialObject;
        t.params[0] = record.handle;
        t.params[1] = record.offset;
        t.params[2] = record.length;
        addressable = true;
        break;
    case kOvObjectData_LiveView:
        t.code = kGetLiveViewImageEx;
        break;
    case kOvObjectData_VendorData:
        if (record.length == 0 && record.parameter == 1) {
            record.length = 1;
            t.dataLength = 1;
            t.data = &scratch;
        }
        t.code = kGetPartialObjectHighSpeed;
        t.params[0] = record.handle;
        t.params[1] = record.length;
        t.params[2] = static_cast<std::uint32_t>(record.parameter);
        break;
    default:
        return kObjectDataBadType;
    }

    const DeviceControlResult r = Fetch(context, t, addressable);
    if (!Succeeded(r)) return r;
    if (record.dataType == kOvObjectData_VendorData) {
        record.offset = t.responseParams[1];
        record.extra = t.responseParams[2];
        // The piece as it arrived: the caller counts what it got.
        record.length = t.dataLength;
    }
    if (record.dataType == kOvObjectData_LiveView) {
        const DeviceControlResult checked = CheckLiveViewBlock(record, t.dataLength);
        if (!Succeeded(checked)) return checked;
        record.length = t.dataLength;
    }
    if (record.dataType == kOvObjectData_Thumbnail) {
        const DeviceControlResult decoded = DecodeThumbnailInPlace(
            {static_cast<std::uint8_t*>(record.buffer), record.length}, t.dataLength,
            {kThumbnailPictureNoMemory, kThumbnailWorkNoMemory, kThumbnailTooLarge, kThumbnailCut});
        if (!Succeeded(decoded)) return decoded;
    }
    return r;
}

DeviceControlResult ReadLiveViewBufferSize(CameraSession* session, LiveViewBufferSizeRecord& record) {
    if (!session || record.session != kOvDevCtrlSessionHandle) return kLiveViewSizeNoSession;
    std::uint8_t bytes[4] = {};
    PtpTransaction t;
    t.code = kGetLiveViewCompressedSize;
    t.dataLength = sizeof bytes;
    t.data = bytes;
    const DeviceControlResult r = session->Transact(t);
    if (!Succeeded(r)) return r;
    codec::ByteReader in(bytes, t.dataLength);
    std::uint32_t size = 0;
    if (in.U32(size)) record.size = size;
    return 0;
}

DeviceControlResult TakeHandleMapEntry(CameraSession* session, HandleEntryRecord& record) {
    if (!session || record.session != kOvDevCtrlSessionHandle) return kHandleEntryNoSession;
    HandleEntry entry;
    if (!session->TakeHandleEntry(record.handle, &entry)) return kHandleEntryMissing;
    record.position = entry.position;
    record.count = entry.count;
    record.totalSize = entry.totalSize;
    return 0;
}

}  // namespace ov::device
