// Vendor behaviour of the first camera family: one table of operations, one handler per row.
#include <algorithm>

#include "sim/camera/SimCamera.h"
#include "sim/ptp/PtpCodes.h"
#include "sim/ptp/PtpWriter.h"

namespace ov::sim {

namespace {

using namespace ptp;

constexpr std::size_t kMaxEventsPerAnswer = 64;
constexpr std::uint32_t kHandleClassStill = 5;
constexpr std::uint32_t kHandleClassMovie = 11;

PtpAnswer Ok() { return PtpAnswer::Code(kOk); }
PtpAnswer Data(std::vector<std::uint8_t> d) {
    PtpAnswer a = Ok();
    a.data = std::move(d);
    return a;
}

// A release: the picture lands in the camera's memory (announced with 0xC001 and 0xC102) or on the
// card (0xC101 and 0x400D), by the save-media setting.
PtpAnswer Release(SimCamera& cam, const PtpRequest& r) {
    std::uint32_t mode = r.Param(0);
    if (mode != 0xFFFFFFFF && mode != 0xFFFFFFFE && mode != 16) return Ok();  // pre-capture: no picture
    bool toMemory = cam.PropertyNumber(0xD10B) != 0;
    CameraObject o = cam.MakeStill(kHandleClassStill);
    o.storageId = toMemory ? kStorageCameraMemory : kStorageCard;
    std::uint32_t h = cam.AddObject(std::move(o));
    if (toMemory) {
        cam.QueueEvent({kEvObjectAddedInSdram, {h}});
        cam.QueueEvent({kEvCaptureCompleteRecInSdram, {}});
    } else {
        cam.QueueEvent({kEvObjectAddedInCard, {h}});
        cam.QueueEvent({kEvCaptureComplete, {}});
    }
    cam.busyPolls = cam.Model().captureBusyPolls;
    return Ok();
}

PtpAnswer DeviceReady(SimCamera& cam, const PtpRequest&) {
    if (cam.busyPolls > 0) {
        --cam.busyPolls;
        return PtpAnswer::Code(kDeviceBusy);
    }
    return Ok();
}

PtpAnswer ChangeCameraMode(SimCamera& cam, const PtpRequest& r) {
    cam.cameraLock = r.Param(0);
    return Ok();
}

PtpAnswer DeleteImage(SimCamera& cam, const PtpRequest& r) {
    CameraObject* o = cam.FindObject(r.Param(0));
    if (!o) return PtpAnswer::Code(kInvalidObjectHandle);
    if (o->deleteRefused) return PtpAnswer::Code(kAccessDenied);
    cam.RemoveObject(r.Param(0));
    return Ok();
}

PtpAnswer StartLiveView(SimCamera& cam, const PtpRequest&) {
    if (cam.PropertyNumber(0xD1A4) != 0) return PtpAnswer::Code(kInvalidStatus);
    if (!cam.LiveViewOn()) {
        cam.SetLiveView(true);
        cam.busyPolls = cam.Model().liveViewStartBusyPolls;
    }
    return Ok();
}

PtpAnswer EndLiveView(SimCamera& cam, const PtpRequest&) {
    if (!cam.LiveViewOn()) return PtpAnswer::Code(kNotLiveView);
    cam.SetLiveView(false);
    return Ok();
}

PtpAnswer NeedsLiveView(SimCamera& cam, const PtpRequest&) {
    return cam.LiveViewOn() ? Ok() : PtpAnswer::Code(kNotLiveView);
}

PtpAnswer LiveViewSize(SimCamera& cam, const PtpRequest&) {
    PtpWriter w;
    w.U32(cam.LiveViewBlockCapacity());
    return Data(w.Take());
}

PtpAnswer LiveViewImage(SimCamera& cam, const PtpRequest&) {
    if (!cam.LiveViewOn()) return PtpAnswer::Code(kNotLiveView);
    return Data(cam.NextLiveViewBlock());
}

PtpAnswer GetEvents(SimCamera& cam, const PtpRequest&) {
    return Data(EncodeEventDataset(cam.TakeEvents(kMaxEventsPerAnswer)));
}

PtpAnswer StorageIds(SimCamera&, const PtpRequest&) {
    PtpWriter w;
    w.ArrayU32({kStorageCard});
    return Data(w.Take());
}

// Movie recording to the card: refused, with the reason as the one response parameter, while the
// camera's prohibition bits are set.
PtpAnswer StartMovie(SimCamera& cam, const PtpRequest&) {
    std::int64_t prohibit = cam.PropertyNumber(0xD0A4);
    if (prohibit != 0) {
        PtpAnswer a = Ok();
        a.AddParam((prohibit & 0x1) ? 1u : 2u);
        return a;
    }
    cam.movieRecording = true;
    return Ok();
}

PtpAnswer EndMovie(SimCamera& cam, const PtpRequest&) {
    if (!cam.movieRecording) return PtpAnswer::Code(kInvalidStatus);
    cam.movieRecording = false;
    CameraObject o;
    o.handle = cam.NextHandle(kHandleClassMovie);
    o.format = kFormatMov;
    o.storageId = kStorageCard;
    o.width = 1920;
    o.height = 1080;
    o.size = 3 * 1024 * 1024;
    std::uint32_t h = cam.AddObject(std::move(o));
    cam.QueueEvent({kEvObjectAddedInCard, {h}});
    cam.QueueEvent({kEvMovieRecordComplete, {h, 0}});
    return Ok();
}

// Piecewise read of a movie: (handle, length, last-piece flag). The camera keeps its own read
// position; the answer's parameters are the bytes sent and the 64-bit position the piece started at.
// Like GetPartialObject, the piece that sends the last byte of a picture in the camera's memory frees it.
PtpAnswer ReadPiece(SimCamera& cam, const PtpRequest& r) {
    CameraObject* o = cam.FindObject(r.Param(0));
    if (!o) return PtpAnswer::Code(kInvalidObjectHandle);
    std::uint64_t start = o->readPosition;
    PtpAnswer a = Data(cam.SendObjectData(*o, start, r.Param(1)));
    if (CameraObject* kept = cam.FindObject(r.Param(0))) kept->readPosition = r.Param(2) ? 0 : start + a.data.size();
    a.AddParam(static_cast<std::uint32_t>(a.data.size()));
    a.AddParam(static_cast<std::uint32_t>(start));
    a.AddParam(static_cast<std::uint32_t>(start >> 32));
    return a;
}

PtpAnswer ObjectSize(SimCamera& cam, const PtpRequest& r) {
    CameraObject* o = cam.FindObject(r.Param(0));
    if (!o) return PtpAnswer::Code(kInvalidObjectHandle);
    PtpWriter w;
    w.U64(o->Size());
    return Data(w.Take());
}

PtpAnswer MonitorOff(SimCamera& cam, const PtpRequest& r) {
    cam.ChangeProperty(0xD1BA, PropValue::Num(r.Param(0) ? 1 : 0));
    return Ok();
}

PtpAnswer ControlMode(SimCamera& cam, const PtpRequest& r) {
    cam.controlMode = r.Param(0);
    return Ok();
}

PtpAnswer AfDrive(SimCamera& cam, const PtpRequest&) {
    cam.busyPolls = 1;
    return Ok();
}

// Picture-style data: a 36-byte block (byte 35 tells the long form), or what was last stored.
PtpAnswer ImagetoneData(SimCamera&, const PtpRequest& r) {
    std::vector<std::uint8_t> d(36, 0);
    d[0] = static_cast<std::uint8_t>(r.Param(0));
    return Data(d);
}

PtpAnswer EmptyList(SimCamera&, const PtpRequest&) {
    PtpWriter w;
    w.U32(0);
    return Data(w.Take());
}

PtpAnswer LensData(SimCamera&, const PtpRequest& r) {
    PtpWriter w;
    w.U32(r.Param(0));
    w.U32(5000);  // focal length, 1/100 mm
    w.U16(280);   // maximum aperture, 1/100
    w.Zeros(6);
    return Data(w.Take());
}

PtpAnswer Accept(SimCamera&, const PtpRequest&) { return Ok(); }

using Handler = PtpAnswer (*)(SimCamera&, const PtpRequest&);
struct VendorRow {
    std::uint16_t code;
    Handler handler;
};

constexpr VendorRow kVendorTable[] = {
    {kStartAutoFocusRelease, Accept},
    {kAfDrive, AfDrive},
    {kChangeCameraMode, ChangeCameraMode},
    {kDeleteImage, DeleteImage},
    {kDeviceReady, DeviceReady},
    {kSetPreWbData, Accept},
    {kGetImagetoneData, ImagetoneData},
    {kSetImagetoneData, Accept},
    {kDeleteImagetone, Accept},
    {kStartLiveView, StartLiveView},
    {kEndLiveView, EndLiveView},
    {kMfDrive, NeedsLiveView},
    {kChangeAfArea, NeedsLiveView},
    {kAfDriveCancel, Accept},
    {kInitiateCaptureRecInMedia, Release},
    {kGetVendorStorageIds, StorageIds},
    {kStartMovieRecInCard, StartMovie},
    {kEndMovieRecInCard, EndMovie},
    {kTerminateCapture, Accept},
    {kGetPartialObjectHighSpeed, ReadPiece},
    {kStartSpotWb, NeedsLiveView},
    {kEndSpotWb, Accept},
    {kChangeSpotWbArea, NeedsLiveView},
    {kMeasureSpotWb, NeedsLiveView},
    {kEndSpotWbResultDisp, Accept},
    {kTransferRawCompanion, Accept},
    {kGetQkHandles, EmptyList},
    {kGetQkAttrDesc, EmptyList},
    {kGetQkAttrValue, EmptyList},
    {kSetQkAttrValue, Accept},
    {kGetQkGroupAttrDesc, EmptyList},
    {kGetQkGroupAttrValue, EmptyList},
    {kSetQkGroupAttrValue, Accept},
    {kTestFlash, Accept},
    {kGetEventEx, GetEvents},
    {kSaveCameraSetting, Accept},
    {kGetObjectSize, ObjectSize},
    {kChangeMonitorOff, MonitorOff},
    {kGetLiveViewCompressedSize, LiveViewSize},
    {kStartTrackingAfArea, NeedsLiveView},
    {kEndTrackingAfArea, Accept},
    {kChangeApplicationMode, Accept},
    {kGetLiveViewImageEx, LiveViewImage},
    {kGetManualSettingLensData, LensData},
    {kInitiatePixelMapping, Accept},
    {kSetControlMode, ControlMode},
    {kResetSettings, Accept},
};

// Live-view block: a header, then the JPEG. Header fields, big-endian: 00 01 00 00, block length,
// JPEG offset, JPEG length, frame number, width (u16), height (u16); the rest of the header is zero.
class PloverFamily final : public CameraFamily {
public:
    std::optional<PtpAnswer> Vendor(SimCamera& camera, const PtpRequest& request) override {
        for (const auto& row : kVendorTable)
            if (row.code == request.code) return row.handler(camera, request);
        return std::nullopt;
    }

    std::vector<std::uint8_t> LiveViewBlock(SimCamera& camera) override {
        const auto header = static_cast<std::uint32_t>(camera.Model().liveViewHeaderSize);
        LiveViewFrame f = camera.NextLiveViewFrame(LiveViewBlockCapacity(camera) - header);
        if (f.jpeg.empty()) return {};
        PtpWriter w;
        w.Bytes("\x00\x01\x00\x00", 4);
        w.U32BE(static_cast<std::uint32_t>(header + f.jpeg.size()));
        w.U32BE(header);
        w.U32BE(static_cast<std::uint32_t>(f.jpeg.size()));
        w.U32BE(f.number);
        w.U16BE(static_cast<std::uint16_t>(f.width));
        w.U16BE(static_cast<std::uint16_t>(f.height));
        w.Zeros(header - w.Size());
        w.Bytes(f.jpeg);
        return w.Take();
    }

    std::uint32_t LiveViewBlockCapacity(const SimCamera& camera) const override {
        return static_cast<std::uint32_t>(camera.Model().liveViewHeaderSize + camera.LargestLiveViewPixels());
    }
};

}  // namespace

std::unique_ptr<CameraFamily> MakeCameraFamily(CameraFamilyKind kind) {
    switch (kind) {
    case CameraFamilyKind::Plover:
        return std::make_unique<PloverFamily>();
    }
    return nullptr;
}

}  // namespace ov::sim
