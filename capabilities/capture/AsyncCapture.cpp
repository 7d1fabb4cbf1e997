/*
 * Sends capture and readiness commands to the camera and turns its answer into a step result
 * without waiting for a picture. A capture passes the permission, status and bulb checks in that
 * order, then goes to the camera, and on success the flash status is brought up to date.
 * OnIDChanged maintains the Start permission that each capture tests first. A refusal over the
 * device's state is reported as done throughout.
 */
#include "capabilities/capture/AsyncCapture.h"

#include "capabilities/PropertyClassFamilies.h"
#include "capabilities/exposure/COvCapShutterSpeed.h"
#include "contracts/CapabilityIds.h"
#include "contracts/ErrorKinds.h"
#include "framework/capability/CapabilityEvents.h"
#include "framework/interfaces/IOvTransValues.h"
#include "framework/interfaces/InterfaceIds.h"

namespace ov {

namespace {

// Models whose movie live view in the two largest screen sizes leaves no room for a capture.
constexpr u32 kLargeLiveViewModels = 0x3;
constexpr i32 kLiveViewSelectorMovie = 1;
constexpr i32 kScreenSizeLarge1 = 22;
constexpr i32 kScreenSizeLarge2 = 23;

bool CaptureImpossible(PropertyLinks& links) {
    const auto value = [&links](u32 id) { return links.SiblingValue(id); };
    if (value(kOvCapId_ShutterSpeed) == static_cast<i32>(kOvShutterSpeed_Time)) return true;
    // Any warning other than 0 blocks here, while spot white balance and log output block only at
    // 1.
    if (value(kOvCapId_RetractableLensWarningStatus) != 0) return true;
    if (value(kOvCapId_SpotWBMode) == 1) return true;
    if (value(kOvCapId_MovieLogOutput) == 1) return true;
    const i32 screenSize = value(kOvCapId_MovieScreenSize);
    // All four conditions must hold. On a model with either of the two mask bits, live view
    // running with selector 1 blocks at screen size 22 or 23 but not at 21; stopping live view
    // lifts the block.
    return (links.ModelMask() & kLargeLiveViewModels) != 0 && value(kOvCapId_LiveViewStatus) != 0 &&
           value(kOvCapId_LiveViewSelector) == kLiveViewSelectorMovie &&
           (screenSize == kScreenSizeLarge1 || screenSize == kScreenSizeLarge2);
}

bool NotStart(COvCapBase& cap, u32 command) {
    return command != kOvTARNCommand_CapStart || (cap.Operations() & kOvTARNCapOperation_Start) == 0;
}

}  // namespace

u32 COvCapAsyncCapture::Operation(u32 command, u32, TARNData, OvTask*) {
    PropertyLinks& links = Links();
    if (NotStart(*this, command)) {
        Error().Set(kOvErrorKind_NotPermitted, links.Location(__LINE__));
        return kOvStep_Failed;
    }
    // A camera that reports status bit 0 can still take the picture.
    DeviceValueRecord status = links.Request();
    // The status is looked at only when the call failed. A failure with status 0x3 goes on because
    // bit 0 is set; one with 0x2 ends the command with the control's error.
    if (!links.TryDevice(WrapperPosition::CheckDeviceStatus, status) && (status.value.current & 0x1) == 0) {
        Error().CopyFrom(links.Control());
        return kOvStep_Failed;
    }
    if (autoFocus_ && links.SiblingValue(kOvCapId_ShutterSpeed) == static_cast<i32>(kOvShutterSpeed_Bulb)) {
        Error().Set(kOvErrorKind_BulbRefused, links.Location(__LINE__));
        return kOvStep_Failed;
    }
    DeviceValueRecord request = links.Request();
    // Without an id source the command still goes out, with third id 0.
    request.thirdId = links.Ids() != nullptr ? links.Ids()->GetThirdId() : 0;
    request.param1 = links.SiblingValue(kOvCapId_SaveMedia);
    if (links.CallDevice(*this, Descriptor().command, request)) return RefreshFlashStatus();

    const u32 kind = Error().GetCode();
    if (kind == kOvErrorKind_DeviceStateRefused) return kOvStep_Done;
    // The camera's refusals the host is told as this command's own.
    if (kind == kOvErrorKind_CaptureRefused || kind == kOvErrorKind_CaptureBusy) {
        // Sets the same kind again so that the location names this command; for other kinds the
        // error from the device call stays untouched.
        Error().Set(kind, links.Location(__LINE__));
    }
    return kOvStep_Failed;
}

u32 COvCapAsyncCapture::RefreshFlashStatus() {
    auto* flash = static_cast<IOvTransInteger*>(Links().Sibling(kOvCapId_ExternalFlashStatus));
    // A flash status other than 0 needs no update, and a missing capability does not spoil a
    // capture the camera has already accepted.
    if (flash == nullptr || flash->GetValue() != 0) return kOvStep_Done;
    // Its SetValue reads the camera again and tells its observers; the event goes out even when the
    // value stayed 0.
    if (flash->SetValue(0)) {
        if (EventSink() != nullptr) EventSink()->Fire(kOvCapEvent_ValueChanged, kOvCapId_ExternalFlashStatus);
        return kOvStep_Done;
    }
    Error().CopyFrom(flash);
    // A state refusal during the re-read is tolerated; another error fails the command although
    // the capture itself was accepted.
    return Error().GetCode() == kOvErrorKind_DeviceStateRefused ? kOvStep_Done : kOvStep_Failed;
}

bool COvCapAsyncCapture::OnIDChanged(u32 capabilityId, u32 notify) {
    // The observed siblings are the triggers.
    if (!Links().Watches(capabilityId)) return true;
    // The verdict is computed afresh from all conditions whichever sibling reported, so the end of
    // one cannot permit Start while another lasts.
    PermitStart(!CaptureImpossible(Links()), notify);
    return true;
}

u32 COvCapDeviceReady::Operation(u32 command, u32, TARNData, OvTask*) {
    PropertyLinks& links = Links();
    if (NotStart(*this, command)) {
        Error().Set(kOvErrorKind_NotPermitted, links.Location(__LINE__));
        return kOvStep_Failed;
    }
    DeviceValueRecord request = links.Request();
    request.thirdId = links.Ids() != nullptr ? links.Ids()->GetThirdId() : 0;
    if (links.CallDevice(*this, Descriptor().command, request)) return kOvStep_Done;
    // Done therefore covers two outcomes: the camera accepted the question, or it refused over its
    // state. In the second case this method leaves the error kind set.
    return Error().GetCode() == kOvErrorKind_DeviceStateRefused ? kOvStep_Done : kOvStep_Failed;
}

std::span<const ClassRow> AsyncCaptureClassRows() {
    static const ClassRow rows[] = {
        OwnClassRow<COvCapCaptureAsync, kOvCapId_CaptureAsync>(),
        OwnClassRow<COvCapAFCaptureAsync, kOvCapId_AFCaptureAsync>(),
        OwnClassRow<COvCapDeviceReady, kOvCapId_DeviceReady>(),
    };
    return rows;
}

}  // namespace ov
