// Vendor behaviour of the first camera family: one table of operations, one handler per row.
#include "sim/camera/SimCamera.h"
#include "sim/camera/VendorOperations.h"
#include "sim/ptp/PtpCodes.h"
#include "sim/ptp/PtpWriter.h"

namespace ov::sim {

namespace {

using namespace ptp;
using namespace vendor;

constexpr std::size_t kMaxEventsPerAnswer = 64;

PtpAnswer LiveViewSize(SimCamera& cam, const PtpRequest&) {
    PtpWriter w;
    w.U32(cam.LiveViewBlockCapacity());
    return Data(w.Take());
}

PtpAnswer GetEvents(SimCamera& cam, const PtpRequest&) {
    return Data(EncodeEventDataset(cam.TakeEvents(kMaxEventsPerAnswer)));
}

// Movie recording to the card: refused, with the reason as the one response parameter, while the
// camera's prohibition bits are set. A recording that starts is reported with its destination
// (the movie-recording destination property), as one started on the camera is.
PtpAnswer StartMovie(SimCamera& cam, const PtpRequest&) {
    std::int64_t prohibit = cam.PropertyNumber(dpc::kMovRecInCardProhibit);
    if (prohibit != 0) {
        PtpAnswer a = Ok();
        a.AddParam((prohibit & 0x1) ? 1u : 2u);
        return a;
    }
    if (!cam.movieRecording) {
        cam.movieRecording = true;
        cam.QueueEvent(
            {ev::kMovieRecordStarted, {static_cast<std::uint32_t>(cam.PropertyNumber(dpc::kMovieRecDestination, 1))}});
    }
    return Ok();
}

PtpAnswer EndMovie(SimCamera& cam, const PtpRequest&) {
    std::optional<std::uint32_t> h = FinishRecording(cam);
    if (!h) return PtpAnswer::Code(kInvalidStatus);
    cam.QueueEvent({ev::kObjectAddedInCard, {*h}});
    cam.QueueEvent({ev::kMovieRecordComplete, {*h, 0}});
    return Ok();
}

PtpAnswer ObjectSize(SimCamera& cam, const PtpRequest& r) {
    CameraObject* o = cam.FindObject(r.Param(0));
    if (!o) return PtpAnswer::Code(kInvalidObjectHandle);
    PtpWriter w;
    w.U64(o->Size());
    return Data(w.Take());
}

PtpAnswer MonitorOff(SimCamera& cam, const PtpRequest& r) {
    cam.ChangeProperty(dpc::kChangeMonitorOffStatus, PropValue::Num(r.Param(0) ? 1 : 0));
    return Ok();
}

PtpAnswer ControlMode(SimCamera& cam, const PtpRequest& r) {
    cam.controlMode = r.Param(0);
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

// The stored data of the manually set lenses: 12 bytes for one of the twenty, 88 for all of them.
PtpAnswer LensData(SimCamera&, const PtpRequest& r) {
    constexpr std::uint32_t kAllLenses = 0xFFFFFFFF;
    constexpr std::uint32_t kManualLenses = 20;
    auto lens = [](PtpWriter& w, std::uint32_t number) {
        w.U32(number);
        w.U32(5000 + 100 * number);  // focal length, 1/100 mm
        w.U16(280);                  // maximum aperture, 1/100
        w.Zeros(2);
    };
    PtpWriter w;
    const std::uint32_t asked = r.Param(0);
    if (asked == kAllLenses) {
        w.U32(kManualLenses);
        for (std::uint32_t number = 0; number < kManualLenses; ++number) w.U32(5000 + 100 * number);
        w.Zeros(4);
    } else if (asked < kManualLenses) {
        lens(w, asked);
    } else {
        return PtpAnswer::Code(kInvalidParameter);
    }
    return Data(w.Take());
}

constexpr Row kVendorTable[] = {
    {kStartAutoFocusRelease, Accept},
    {kAfDrive, AfDrive},
    {kSetCameraLock, ChangeCameraMode},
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
    {kGetQKHandles, EmptyList},
    {kGetQKAttrDesc, EmptyList},
    {kGetQKAttrValue, EmptyList},
    {kSetQKAttrValue, Accept},
    {kGetQKGroupAttrDesc, EmptyList},
    {kGetQKGroupAttrValue, EmptyList},
    {kSetQKGroupAttrValue, Accept},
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
        return Answer(kVendorTable, camera, request);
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

std::unique_ptr<CameraFamily> MakePloverFamily() { return std::make_unique<PloverFamily>(); }

}  // namespace ov::sim
