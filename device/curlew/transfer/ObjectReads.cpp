/*
 * Reads descriptions and data from the camera through the shared device functions, supplying them
 * with this family's data types, result words and piece size. A description is decoded into the
 * record and then noted in the session. Data are fetched first and then checked or converted by
 * data type, because what counts as a whole answer differs between the types.
 */
#include "device/curlew/transfer/ObjectReads.h"
#include "device/curlew/session/CameraSession.h"
#include "device/curlew/transfer/ObjectInfoFields.h"
#include "contracts/DeviceRequestRecords.h"
#include "contracts/PtpCodes.h"
#include "device/DriverWrapper.h"
#include "device/transfer/ObjectInfoRead.h"
#include "device/transfer/ObjectDataRead.h"
#include "device/transfer/PartialReads.h"
#include "device/transfer/ThumbnailDecode.h"

namespace ov::curlew {

// The shared reader and the record must agree on the size of the file name, so a mismatch stops
// the build.
static_assert(device::kTransferFileNameSize == kObjectFileNameSize);

namespace {

using namespace ptp::op;
constexpr std::uint32_t kReadThroughPiece = 2097152;

// Camlet's data types of command 8.
constexpr device::ObjectDataRow kDataRows[] = {
    {kObjectData_Thumbnail, kGetThumb, device::DataRequestForm::Handle, 0},
    {kObjectData_Part, kGetPartialObject, device::DataRequestForm::HandleOffsetLength, 0},
    {kObjectData_LiveView, kGetLiveViewImageOld, device::DataRequestForm::None, kLiveViewBlockSize},
    {kObjectData_VendorRead, kGetPartialObjectHighSpeed, device::DataRequestForm::HandleLengthParameter, 0},
};
constexpr device::ObjectDataWords kDataWords{kObjectDataNoSession, kObjectDataZeroLength, kObjectDataBadType,
                                             kLiveViewLengthWrong, kPartCutShort};

}  // namespace

DeviceControlResult ReadObjectInfo(const ObjectReadContext& context, ObjectInfoRecord& record) {
    const DeviceControlResult r =
        device::ReadObjectDescription(context.session, record, kObjectInfoNoSession,
                                      [](const device::DecodedObjectInfo& info, ObjectInfoRecord& out) {
                                          return DescribeObjectInfo(out.handle, info, out);
                                      });
    // The session tells a picture under a handle from a later one by it.
    if (Succeeded(r))
        context.session->NoteDescription(record.handle, device::DescriptionOf(record, record.compressedSize));
    return r;
}

DeviceControlResult ReadObjectData(const ObjectReadContext& context, ObjectDataRecord& record) {
    PtpTransaction t;
    // The transaction t is handed in from here because its dataLength is needed afterwards to
    // judge the answer. The transport's maximum is passed as a callable, so it is asked for when
    // needed, and without a driver it yields 0.
    const DeviceControlResult r = device::FetchObjectData(
        context.session, kDataRows,
        {record.session, record.handle, record.dataType, record.p3, record.offset, record.length, record.data}, t,
        [&] { return context.driver ? context.driver->MaxTransferSize() : 0u; }, kDataWords);
    if (!Succeeded(r)) return r;
    switch (record.dataType) {
    case kObjectData_Thumbnail:
        // Two lengths matter here: record.length is the room in the caller's buffer, t.dataLength
        // the bytes that arrived. The picture replaces those bytes in the same buffer.
        return device::DecodeThumbnailInPlace(
            {static_cast<std::uint8_t*>(record.data), record.length}, t.dataLength,
            {kThumbnailPictureNoMemory, kThumbnailWorkNoMemory, kThumbnailTooLarge, kThumbnailCut});
    // An answer of 50303 bytes gives kLiveViewCut, one of 50304 gives 0.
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
    return device::ReadObjectInChunks(session, request, kReadThroughPiece, kReadThroughNoMemory);
}

}  // namespace ov::curlew
