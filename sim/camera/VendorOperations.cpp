/*
 * Answers the vendor operations that camera families share, working directly on the SimCamera
 * passed in. A family hands its table to Answer, which calls the matching handler; that handler
 * returns a PTP code, with data where there is some. The handlers meet only through the camera's
 * state: Release, StartLiveView and AfDrive set busyPolls, which DeviceReady counts down, and
 * Release also adds an object and queues events about it.
 */
#include "sim/camera/VendorOperations.h"

#include "sim/ptp/PtpCodes.h"
#include "sim/ptp/PtpWriter.h"

namespace ov::sim::vendor {

using namespace ptp;

// Walks the rows in order and stops at the first match, so of two rows with the same code the
// earlier one answers.
std::optional<PtpAnswer> Answer(std::span<const Row> table, SimCamera& camera, const PtpRequest& request) {
    for (const auto& row : table)
        if (row.code == request.code) return row.handler(camera, request);
    return std::nullopt;
}

PtpAnswer Ok() { return PtpAnswer::Code(kOk); }

PtpAnswer Data(std::vector<std::uint8_t> d) {
    PtpAnswer a = Ok();
    a.data = std::move(d);
    return a;
}

PtpAnswer Accept(SimCamera&, const PtpRequest&) { return Ok(); }

PtpAnswer DeviceReady(SimCamera& cam, const PtpRequest&) {
    // Each poll uses up one count: with busyPolls at 2, two polls answer busy and the third
    // answers OK.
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
    // A protected object is refused before anything is removed, so it stays in the camera
    // unchanged.
    if (o->deleteRefused) return PtpAnswer::Code(kAccessDenied);
    cam.RemoveObject(r.Param(0));
    return Ok();
}

PtpAnswer Release(SimCamera& cam, const PtpRequest& r) {
    std::uint32_t mode = r.Param(0);
    if (mode != 0xFFFFFFFF && mode != 0xFFFFFFFE && mode != 16) return Ok();  // pre-capture: no picture
    // Any nonzero setting sends the still to memory; only 0 puts it on the card.
    bool toMemory = cam.PropertyNumber(dpc::kSaveMedia) != 0;
    CameraObject o = cam.MakeStill(kHandleClassStill);
    o.storageId = toMemory ? kStorageCameraMemory : kStorageCard;
    std::uint32_t h = cam.AddObject(std::move(o));
    // The object is already stored when its event is queued, and the added event precedes the
    // completion event, so a host acting on either can look the handle up.
    if (toMemory) {
        cam.QueueEvent({ev::kObjectAddedInSdram, {h}});
        cam.QueueEvent({ev::kCaptureCompleteRecInSdram, {}});
    } else {
        cam.QueueEvent({ev::kObjectAddedInCard, {h}});
        cam.QueueEvent({ev::kCaptureComplete, {}});
    }
    cam.busyPolls = cam.Model().captureBusyPolls;
    return Ok();
}

PtpAnswer StartLiveView(SimCamera& cam, const PtpRequest&) {
    if (cam.PropertyNumber(dpc::kLiveViewProhibit) != 0) return PtpAnswer::Code(kInvalidStatus);
    // A repeated start answers OK but leaves the busy count alone, so it does not prolong the
    // wait.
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

PtpAnswer LiveViewImage(SimCamera& cam, const PtpRequest&) {
    if (!cam.LiveViewOn()) return PtpAnswer::Code(kNotLiveView);
    return Data(cam.NextLiveViewBlock());
}

PtpAnswer StorageIds(SimCamera&, const PtpRequest&) {
    PtpWriter w;
    // Only the card is listed, even though Release can place stills in the camera's memory.
    w.ArrayU32({kStorageCard});
    return Data(w.Take());
}

// The answer's parameters are the bytes sent and the 64-bit position the piece started at. Like
// GetPartialObject, the piece that sends the last byte of a picture in the camera's memory frees it.
PtpAnswer ReadPiece(SimCamera& cam, const PtpRequest& r) {
    CameraObject* o = cam.FindObject(r.Param(0));
    if (!o) return PtpAnswer::Code(kInvalidObjectHandle);
    std::uint64_t start = o->readPosition;
    PtpAnswer a = Data(cam.SendObjectData(*o, start, r.Param(1)));
    // Sending the last byte may have freed the object, so it is looked up again instead of using
    // o. The position advances by the bytes sent, not those asked for: from 100, a request for 50
    // that yields 20 moves it to 120, and a nonzero last-piece flag rewinds it to 0.
    if (CameraObject* kept = cam.FindObject(r.Param(0))) kept->readPosition = r.Param(2) ? 0 : start + a.data.size();
    a.AddParam(static_cast<std::uint32_t>(a.data.size()));
    a.AddParam(static_cast<std::uint32_t>(start));
    a.AddParam(static_cast<std::uint32_t>(start >> 32));
    return a;
}

PtpAnswer AfDrive(SimCamera& cam, const PtpRequest&) {
    cam.busyPolls = 1;
    return Ok();
}

// Clearing the flag first means a second call answers nullopt and adds no second movie.
std::optional<std::uint32_t> FinishRecording(SimCamera& cam) {
    if (!cam.movieRecording) return std::nullopt;
    cam.movieRecording = false;
    CameraObject o;
    o.handle = cam.NextHandle(kHandleClassMovie);
    o.format = kFormatMov;
    o.storageId = kStorageCard;
    o.width = 1920;
    o.height = 1080;
    o.size = 3 * 1024 * 1024;
    return cam.AddObject(std::move(o));
}

}  // namespace ov::sim::vendor
