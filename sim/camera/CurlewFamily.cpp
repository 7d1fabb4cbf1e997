// Vendor behaviour of the second camera family: one table of operations, one handler per row.
#include <string>

#include "sim/camera/CurlewPictureStyles.h"
#include "sim/camera/SimCamera.h"
#include "sim/camera/VendorOperations.h"
#include "sim/ptp/PtpCodes.h"
#include "sim/ptp/PtpWriter.h"

namespace ov::sim {

namespace {

using namespace ptp;
using namespace vendor;

// The pending-event answer holds at most this many records.
constexpr std::size_t kMaxEventsPerAnswer = 256;
// Every live-view answer is a block of exactly this size: a header, the JPEG, zeros after it.
constexpr std::uint32_t kLiveViewBlockSize = 50304;
// A RAW + JPEG release: the JPEG's handle carries these bits beside its class; its RAW companion has
// the same low bits under class 1.
constexpr std::uint32_t kRawJpegPairBits = 0x07000000;
constexpr std::uint32_t kHandleClassRawCompanion = 1;
constexpr std::uint64_t kRawSize = 5000000;

bool IsRawPlusJpeg(std::int64_t compression) { return compression >= 5 && compression <= 7; }

PtpAnswer GetEvents(SimCamera& cam, const PtpRequest&) {
    return Data(EncodeShortEventDataset(cam.TakeEvents(kMaxEventsPerAnswer)));
}

// Parameter 0 asks whether a deletion has finished: the camera deletes at once, so it has.
PtpAnswer DeleteFromMemory(SimCamera& cam, const PtpRequest& r) {
    if (r.Param(0) == 0) return Ok();
    return DeleteImage(cam, r);
}

// White-balance preset data (1, preset parameter, length): the data must be as long as announced.
PtpAnswer WbPresetData(SimCamera&, const PtpRequest& r) {
    if (r.dataOut.empty() || r.dataOut.size() != r.Param(2)) return PtpAnswer::Code(kInvalidParameter);
    return Ok();
}

// With a RAW + JPEG compression setting a release makes two objects: the JPEG and its RAW companion,
// announced one after the other where the save-media setting put them.
PtpAnswer Capture(SimCamera& cam, const PtpRequest& r) {
    std::uint32_t mode = r.Param(0);
    bool picture = mode == 0xFFFFFFFF || mode == 0xFFFFFFFE || mode == 16;
    if (!picture || !IsRawPlusJpeg(cam.PropertyNumber(dpc::kCompressionSetting))) return vendor::Release(cam, r);
    bool toMemory = cam.PropertyNumber(dpc::kSaveMedia) != 0;
    CameraObject jpeg = cam.MakeStill(kHandleClassStill);
    jpeg.handle |= kRawJpegPairBits;
    jpeg.storageId = toMemory ? kStorageCameraMemory : kStorageCard;
    CameraObject raw;
    raw.handle = (jpeg.handle & 0x07FFFFFF) | (kHandleClassRawCompanion << 27);
    raw.format = kFormatRaw;
    raw.storageId = jpeg.storageId;
    raw.size = kRawSize;
    std::uint32_t jpegHandle = cam.AddObject(std::move(jpeg));
    if (CameraObject* added = cam.FindObject(jpegHandle)) {
        raw.fileName = added->fileName.substr(0, added->fileName.rfind('.')) + ".RAW";
        raw.captureDate = added->captureDate;
    }
    std::uint32_t rawHandle = cam.AddObject(std::move(raw));
    std::uint16_t added = toMemory ? ev::kObjectAddedInSdram : ev::kObjectAddedInCard;
    if (jpegHandle) cam.QueueEvent({added, {jpegHandle}});
    if (rawHandle) cam.QueueEvent({added, {rawHandle}});
    cam.QueueEvent({toMemory ? ev::kCaptureCompleteRecInSdram : ev::kCaptureComplete, {}});
    cam.busyPolls = cam.Model().captureBusyPolls;
    return Ok();
}

// The camera keeps a RAW companion the host does not fetch: it goes from its memory to the card.
PtpAnswer KeepRawCompanion(SimCamera& cam, const PtpRequest& r) {
    CameraObject* o = cam.FindObject(r.Param(0));
    if (!o) return PtpAnswer::Code(kInvalidObjectHandle);
    o->storageId = kStorageCard;
    return Ok();
}

// Recording is refused while the camera's prohibition bits are set.
PtpAnswer StartMovie(SimCamera& cam, const PtpRequest&) {
    if (cam.PropertyNumber(dpc::kMovRecInCardProhibit) != 0 || cam.movieRecording) return PtpAnswer::Code(kInvalidStatus);
    cam.movieRecording = true;
    return Ok();
}

// The movie is on the card: announced as a standard object, then the end of recording (parameter 0,
// it ended as asked).
PtpAnswer EndMovie(SimCamera& cam, const PtpRequest&) {
    std::optional<std::uint32_t> h = FinishRecording(cam);
    if (!h) return PtpAnswer::Code(kInvalidStatus);
    cam.QueueEvent({ev::kObjectAdded, {*h}});
    cam.QueueEvent({ev::kMovieRecordComplete, {0}});
    return Ok();
}

constexpr Row kVendorTable[] = {
    {kAfDrive, AfDrive},
    {kSetCameraLock, ChangeCameraMode},
    {kDeleteImage, DeleteFromMemory},
    {kCheckEvent, GetEvents},
    {kDeviceReady, DeviceReady},
    {kSetWBPresetData, WbPresetData},
    {kGetImagetoneData, curlew::ReadPictureStyle},
    {kDeleteImagetone, curlew::DeletePictureStyle},
    {kGetImagetoneInfo, curlew::PictureStyleInfo},
    {kStartLiveView, StartLiveView},
    {kEndLiveView, EndLiveView},
    {kGetLiveViewImageOld, LiveViewImage},
    {kMfDrive, NeedsLiveView},
    {kChangeAfArea, NeedsLiveView},
    {kAfDriveCancel, Accept},
    {kInitiateCaptureRecInMedia, Capture},
    {kGetVendorStorageIds, StorageIds},
    {kStartMovieRecInCard, StartMovie},
    {kEndMovieRecInCard, EndMovie},
    {kTerminateCapture, Accept},
    {kGetPartialObjectHighSpeed, ReadPiece},
    {kTransferRawCompanion, KeepRawCompanion},
    {kPloverSetVendorData, curlew::WritePictureStyle},
};

// Live-view block: a header, the JPEG right after it, zeros to the block's end. Header fields,
// big-endian: JPEG width (u16), height (u16), JPEG length (u32); the rest of the header is zero, so
// the JPEG's FF D8 is the first in the block.
class CurlewFamily final : public CameraFamily {
public:
    std::optional<PtpAnswer> Vendor(SimCamera& camera, const PtpRequest& request) override {
        return Answer(kVendorTable, camera, request);
    }

    std::vector<std::uint8_t> LiveViewBlock(SimCamera& camera) override {
        const auto header = static_cast<std::uint32_t>(camera.Model().liveViewHeaderSize);
        LiveViewFrame f = camera.NextLiveViewFrame(kLiveViewBlockSize - header);
        if (f.jpeg.empty() || f.jpeg.size() > kLiveViewBlockSize - header) return {};
        PtpWriter w;
        w.U16BE(static_cast<std::uint16_t>(f.width));
        w.U16BE(static_cast<std::uint16_t>(f.height));
        w.U32BE(static_cast<std::uint32_t>(f.jpeg.size()));
        w.Zeros(header - w.Size());
        w.Bytes(f.jpeg);
        w.Zeros(kLiveViewBlockSize - w.Size());
        return w.Take();
    }

    std::uint32_t LiveViewBlockCapacity(const SimCamera&) const override { return kLiveViewBlockSize; }
};

}  // namespace

std::unique_ptr<CameraFamily> MakeCurlewFamily() { return std::make_unique<CurlewFamily>(); }

}  // namespace ov::sim
