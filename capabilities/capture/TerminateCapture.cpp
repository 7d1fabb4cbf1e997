/*
 * Ends a running capture with two parameters supplied by the host, and offers that only in states
 * where there is an exposure to end. Operation stores the host's record first and builds the
 * camera request from the stored copy. OnIDChanged derives availability from the exposure, live
 * view and recording siblings and maintains the Start bit that Operation requires.
 */
#include "capabilities/capture/TerminateCapture.h"

#include <algorithm>

#include "capabilities/PropertyClassFamilies.h"
#include "capabilities/exposure/COvCapShutterSpeed.h"
#include "contracts/CapabilityIds.h"
#include "contracts/ErrorKinds.h"
#include "framework/capability/CapabilityEvents.h"

namespace ov {

namespace {

// The exposure mode and the three user modes are triggers only: OnIDChanged does not read them but
// takes the effective mode from the watcher.
constexpr u32 kWatched[] = {
    kOvCapId_ExposureMode,       kOvCapId_ShutterSpeed,     kOvCapId_ShootingMode,
    kOvCapId_MovRecInCardStatus, kOvCapId_UserMode1,        kOvCapId_UserMode2,
    kOvCapId_LiveViewSelector,   kOvCapId_UserMode3,        kOvCapId_StillCaptureModeSaveFrame,
};

constexpr i32 kManualMode = 3;
constexpr i32 kStillLiveView = 0;
constexpr i32 kMovieLiveView = 1;
constexpr i32 kSaveFrameMode2 = 2;

bool ShootingModeEndsInStillLiveView(i32 mode) { return mode == 1 || mode == 2 || mode == 11; }

}  // namespace

u32 COvCapTerminateCapture::Operation(u32 command, u32 dataType, TARNData data, OvTask*) {
    if (command != kOvTARNCommand_CapStart || (Operations() & kOvTARNCapOperation_Start) == 0) {
        Error().Set(kOvErrorKind_NotPermitted, Links().Location(__LINE__));
        return kOvStep_Failed;
    }
    // Without a record there are no parameters to send.
    if (dataType != kOvTARNDataType_GenericPtr || data == 0) {
        Error().Set(kOvErrorKind_WrongDataType, Links().Location(__LINE__));
        return kOvStep_Failed;
    }
    SetData(HostPointer(data));  // a refusing observer does not stop the termination
    // Read back from the stored data, so SetData has to come first.
    const auto parameters = StoredAs<TerminateCaptureRecord>();
    PropertyLinks& links = Links();
    DeviceValueRecord record = links.Request();
    record.thirdId = links.Ids() != nullptr ? links.Ids()->GetThirdId() : 0;
    record.param1 = static_cast<i32>(parameters.firstParameter);
    record.param2 = static_cast<i32>(parameters.secondParameter);
    if (links.CallDevice(*this, Descriptor().command, record)) return kOvStep_Done;
    return ToleratedStep();
}

bool COvCapTerminateCapture::OnIDChanged(u32 capabilityId, u32 notify) {
    if (std::find(std::begin(kWatched), std::end(kWatched), capabilityId) == std::end(kWatched)) return true;
    PropertyLinks& links = Links();
    const i32 shootingMode = links.SiblingValue(kOvCapId_ShootingMode);
    const i32 selector = links.SiblingValue(kOvCapId_LiveViewSelector);
    COvReadOnlyType2* watcher = links.Watcher();
    // Without a watcher the mode is unknown and bulb counts as false; the two live view routes
    // below can still make the command available.
    const bool bulb = watcher != nullptr && watcher->GetEffectiveMode() == kManualMode &&
                      static_cast<u32>(links.SiblingValue(kOvCapId_ShutterSpeed)) == kOvShutterSpeed_Bulb;
    // Recording to the card overrides all three routes. Selector 0 with shooting mode 11 is
    // available, but not while the recording status is 1; selector 1 needs save-frame mode 2
    // unless bulb applies.
    const bool available =
        links.SiblingValue(kOvCapId_MovRecInCardStatus) != 1 &&
        (bulb || (selector == kStillLiveView && ShootingModeEndsInStillLiveView(shootingMode)) ||
         (selector == kMovieLiveView && links.SiblingValue(kOvCapId_StillCaptureModeSaveFrame) == kSaveFrameMode2));
    const u32 before = Operations();
    SetOperations(available ? (before | kOvTARNCapOperation_Start) : (before & ~kOvTARNCapOperation_Start));
    const u32 visibility = Description().visibility;
    SetVisibility(available ? (visibility & ~kOvCapVisibility_ReadOnlyNow) : (visibility | kOvCapVisibility_ReadOnlyNow));
    // Only a change of the operations leads to an event; the visibility bit is set from the same
    // verdict and is not compared by itself.
    if (Operations() != before && notify != 0 && EventSink() != nullptr) {
        EventSink()->Fire(kOvCapEvent_DescriptionChanged, CapabilityId());
    }
    return true;
}

std::span<const ClassRow> TerminateCaptureClassRows() {
    // Static, because the returned span refers to these rows after the function has ended.
    static const ClassRow rows[] = {
        OwnClassRow<COvCapTerminateCapture, kOvCapId_TerminateCapture>(),
    };
    return rows;
}

}  // namespace ov
