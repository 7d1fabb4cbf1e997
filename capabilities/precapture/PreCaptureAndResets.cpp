/*
 * Starts a pre-capture on the camera and keeps its start permitted or withdrawn as sibling
 * capabilities change. A start passes the shared checks, lets PrepareStart fill the request, calls
 * the camera and then tells the command's own observer subject, which QueryInterface hands out.
 * Independently of that, a change of a watched sibling re-evaluates the reasons in Unavailable()
 * and passes the result to PermitStart. The two reset commands have no code here beyond their
 * rows.
 */
#include "capabilities/precapture/PreCaptureAndResets.h"

#include "capabilities/PropertyClassFamilies.h"
#include "capabilities/exposure/COvCapShutterSpeed.h"
#include "capabilities/skeleton/CameraStateBits.h"
#include "contracts/CapabilityIds.h"
#include "framework/interfaces/IOvTransValues.h"
#include "framework/interfaces/InterfaceIds.h"

namespace ov {

namespace {

constexpr i32 kLiveViewSelectorMovie = 1;
constexpr i32 kMovieLogOutputOn = 1;
constexpr i32 kSpotWBModeOn = 1;
constexpr double kLongestExposureSeconds = 30.0;

// Shutter values that are no exposure time: unset, bulb, flash sync, time and the camera's other
// special codes.
constexpr u32 kNoExposureTime[] = {
    0, kOvShutterSpeed_Bulb, kOvShutterSpeed_FlashSync, kOvShutterSpeed_Time, 999, static_cast<u32>(-999), 0xFFFFFFFFu,
};

// An exposure time (numerator << 16 | denominator seconds) above 30 seconds; a zero denominator
// under a non-zero numerator counts as longer.
bool LongerThan30Seconds(u32 shutter) {
    // The special codes are sorted out before the split, since their halves are not a fraction:
    // 999 would otherwise read as 0/999.
    for (u32 special : kNoExposureTime) {
        if (shutter == special) return false;
    }
    const u32 numerator = shutter >> 16;
    const u32 denominator = shutter & 0xFFFFu;
    if (denominator == 0) return numerator != 0;
    // The comparison is strict: 0x001E0001 is 30/1 and passes as not longer, 0x003C0001 is 60/1
    // and counts as longer.
    return static_cast<double>(numerator) / static_cast<double>(denominator) > kLongestExposureSeconds;
}

}  // namespace

i32 COvCapPreCaptureCommand::QueryInterface(u32 iid, void** out) {
    if (iid == kOvIID_IDObserverSubject) return Answer(static_cast<IOvIDObserverSubject*>(&subject_), out);
    return COvPropertyCommand::QueryInterface(iid, out);
}

// Takes the line from the caller, so that the recorded location is that of the failed check and
// not of this helper.
u32 COvCapPreCaptureCommand::Refuse(u32 kind, u32 line) {
    Error().Set(kind, Links().Location(line));
    return kOvStep_Failed;
}

u32 COvCapPreCaptureCommand::Operation(u32 command, u32, TARNData, OvTask*) {
    const OvRef<IOvCapabilityManager> manager = StartChecks(command);
    if (!manager) return kOvStep_Failed;
    PropertyLinks& links = Links();
    DeviceValueRecord record = links.Request();
    if (!PrepareStart(*manager.get(), record)) return kOvStep_Failed;
    // Filled in after PrepareStart, so an override that rewrites the record does not lose the id.
    record.thirdId = links.Ids()->GetThirdId();
    // A failed call is not final: if ToleratedStep() answers done, the start counts as made and
    // the observers are told as usual.
    if (!links.CallDevice(*this, Descriptor().command, record) && ToleratedStep() != kOvStep_Done)
        return kOvStep_Failed;

    if (!subject_.Notify(CapabilityId(), 1)) {
        // The camera has already accepted or tolerated the start here, yet the step fails. The
        // subject's error is copied because the caller looks for it on this command.
        Error().CopyFrom(&subject_);
        return kOvStep_Failed;
    }
    return kOvStep_Done;
}

bool COvCapPreCaptureCommand::PrepareStart(IOvCapabilityManager& manager, DeviceValueRecord& record) {
    const OvRef<IOvTransInteger> preset =
        QueryRef<IOvTransInteger>(manager.Find(kOvCapId_WBPresetNumber), kOvIID_TransInteger);
    // Without a readable preset the start ends before the device call, so the camera receives
    // nothing.
    if (!preset) {
        Refuse(kOvErrorKind_Unexpected, __LINE__);
        return false;
    }
    record.value.current = preset->GetValue();
    return true;
}

bool COvCapPreCaptureCommand::Unavailable() {
    PropertyLinks& links = Links();
    const auto value = [&links](u32 id) { return links.SiblingValue(id); };
    const u32 shutter = static_cast<u32>(value(kOvCapId_ShutterSpeed));
    COvReadOnlyType2* watcher = links.Watcher();
    // One reason is enough. The time setting is tested by itself because LongerThan30Seconds
    // answers false for it, and because it applies to both commands, while the 30-second limit
    // applies only where refusesLongExposure_ is set. Without a watcher the read-only mode is no
    // reason.
    return value(kOvCapId_LiveViewSelector) == kLiveViewSelectorMovie || shutter == kOvShutterSpeed_Time ||
           value(kOvCapId_RetractableLensWarningStatus) != 0 || value(kOvCapId_HDRMode) != 0 ||
           value(kOvCapId_MovieLogOutput) == kMovieLogOutputOn || (watcher != nullptr && watcher->IsReadOnlyMode()) ||
           value(kOvCapId_SpotWBMode) == kSpotWBModeOn || (refusesLongExposure_ && LongerThan30Seconds(shutter));
}

bool COvCapPreCaptureCommand::OnIDChanged(u32 capabilityId, u32 notify) {
    // The observed siblings and the mode capabilities.
    if (!Links().Watches(capabilityId)) return true;
    // All reasons are evaluated again whichever sibling changed, so the end of one does not permit
    // the start while another still holds.
    PermitStart(!Unavailable(), notify);
    return true;
}

std::span<const ClassRow> PreCaptureAndResetClassRows() {
    static const ClassRow rows[] = {
        OwnClassRow<COvCapPreCapture, kOvCapId_PreCapture>(),
        OwnClassRow<COvCapPreCaptureAsync, kOvCapId_PreCaptureAsync>(),
        OwnClassRow<COvCapResetCustomSetting, kOvCapId_ResetCustomSetting>(),
        OwnClassRow<COvCapResetFileNumber, kOvCapId_ResetFileNumber>(),
    };
    return rows;
}

}  // namespace ov
