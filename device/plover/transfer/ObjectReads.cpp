/*
 * Reads object descriptions, object data and the live-view buffer size from the camera, and handle
 * entries from the session, into the caller's records. ReadObjectData lets FetchObjectData pick
 * the operation from a row table, then finishes the result by data type: vendor data and live view
 * report the bytes that arrived, and a thumbnail is decoded within the caller's buffer. Failures
 * come back as result words, and some record fields may already be changed by then.
 */
#include "base/ByteReader.h"
#include "contracts/PtpCodes.h"
#include "device/plover/session/CameraSession.h"
#include "device/plover/transfer/ObjectReads.h"
#include "device/plover/transfer/LiveViewBlock.h"
#include "device/plover/transfer/ObjectInfoCodec.h"
#include "device/transfer/ObjectDataRead.h"
#include "device/plover/transfer/ObjectWords.h"
#include "device/transfer/ObjectInfoRead.h"
#include "device/transfer/ThumbnailDecode.h"
#include <algorithm>

namespace ov::device {

namespace {

using namespace ptp::op;

// CamletB's data types of command 8.
constexpr ObjectDataRow kDataRows[] = {
    {kOvObjectData_Thumbnail, kGetThumb, DataRequestForm::Handle, 0},
    {kOvObjectData_Part, kGetPartialObject, DataRequestForm::HandleOffsetLength, 0},
    {kOvObjectData_LiveView, kGetLiveViewImageEx, DataRequestForm::None, 0},
    {kOvObjectData_VendorData, kGetPartialObjectHighSpeed, DataRequestForm::HandleLengthParameter, 0},
};
constexpr ObjectDataWords kDataWords{kObjectDataNoSession, kObjectDataZeroLength, kObjectDataBadType, 0, kPartCutShort};

// A live-view block counts when its picture arrived whole; the buffer behind what the camera sent is
// cleared, so that nothing of an earlier block goes out with it.
DeviceControlResult CheckLiveViewBlock(const ObjectDataRecord& record, std::uint32_t received) {
    // The received count must not exceed record.length, which is still the buffer's size here.
    // With a length of 1000 and 600 bytes received, bytes 600 to 999 are zeroed and only the first
    // 600 are searched for the picture. The clearing happens even when the block is then refused.
    auto* block = static_cast<std::uint8_t*>(record.buffer);
    std::fill(block + received, block + record.length, std::uint8_t{0});
    return HoldsWholeLiveViewPicture({block, received}) ? 0 : kLiveViewPictureCut;
}

}  // namespace

DeviceControlResult ReadObjectInfo(const ObjectReadContext& context, ObjectInfoRecord& record) {
    // The callback runs on the decoded dataset and can still refuse the object. The kind is stored
    // before the size is looked up, so an unknown picture size leaves the new kind in the record.
    const DeviceControlResult r =
        ReadObjectDescription(context.session, record, kObjectInfoNoSession,
                              [](const DecodedObjectInfo& info, ObjectInfoRecord& out) -> DeviceControlResult {
                                  const auto kind = ObjectKindOfHandle(out.handle);
                                  if (!kind) return kObjectClassUnknown;
                                  out.kind = *kind;
                                  const auto sizeIndex = PictureSizeIndex(info.width, info.height);
                                  if (!sizeIndex) return kPictureWidthUnknown;
                                  out.sizeIndex = *sizeIndex;
                                  out.objectSize = info.compressedSize;
                                  // This is a fixed size, not the one from the camera's dataset.
                                  out.thumbnailSize = kOvThumbnailSize;
                                  out.flag = static_cast<std::uint8_t>(StillPictureFlag(out.kind, out.handle));
                                  CopyCaptureDate(info.captureDate, out);
                                  return 0;
                              });
    // The session tells a picture under a handle from a later one by it.
    if (Succeeded(r)) context.session->NoteDescription(record.handle, DescriptionOf(record, record.objectSize));
    return r;
}

DeviceControlResult ReadObjectData(const ObjectReadContext& context, ObjectDataRecord& record) {
    PtpTransaction t;
    // The transaction is kept outside the call because the steps below need its data length and
    // response parameters. The transfer limit is passed as a callable that reads it from the
    // context.
    const DeviceControlResult r = FetchObjectData(
        context.session, kDataRows,
        {record.session, record.handle, record.dataType, record.parameter, record.offset, record.length, record.buffer},
        t, [&] { return context.maxTransferSize; }, kDataWords);
    if (!Succeeded(r)) return r;
    if (record.dataType == kOvObjectData_VendorData) {
        // The request's offset is overwritten with the camera's second response parameter, so a
        // caller that still needs the offset it asked for must keep its own copy.
        record.offset = t.responseParams[1];
        record.extra = t.responseParams[2];
        // The piece as it arrived: the caller counts what it got.
        record.length = t.dataLength;
    }
    if (record.dataType == kOvObjectData_LiveView) {
        // The check must come before the length is replaced: it needs the full buffer length to
        // clear the tail. A refused block leaves record.length as the caller set it.
        const DeviceControlResult checked = CheckLiveViewBlock(record, t.dataLength);
        if (!Succeeded(checked)) return checked;
        record.length = t.dataLength;
    }
    if (record.dataType == kOvObjectData_Thumbnail) {
        // The span gives the decoder the whole buffer as its working room, while t.dataLength
        // tells it how much of that is the camera's answer. The four words name its failures: two
        // for memory, one for size and one for a cut picture.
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
    // The reader is bounded by the bytes that arrived, not by the array. An answer shorter than
    // four bytes leaves record.size untouched, and the command still returns 0.
    codec::ByteReader in(bytes, t.dataLength);
    std::uint32_t size = 0;
    if (in.U32(size)) record.size = size;
    return 0;
}

DeviceControlResult TakeHandleMapEntry(CameraSession* session, HandleEntryRecord& record) {
    if (!session || record.session != kOvDevCtrlSessionHandle) return kHandleEntryNoSession;
    // The entry goes into a local first, so the record keeps its old values when the session has
    // none for the handle.
    HandleEntry entry;
    if (!session->TakeHandleEntry(record.handle, &entry)) return kHandleEntryMissing;
    record.position = entry.position;
    record.count = entry.count;
    record.totalSize = entry.totalSize;
    return 0;
}

}  // namespace ov::device
