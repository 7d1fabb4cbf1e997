/*
 * Gives particular camera-listed settings the refusals, commands and refreshes that the common
 * enumeration lacks. A setting's extra refusal is found by capability id in a small table and
 * judged from sibling values, at the moment the base class recomputes Set. Settings that depend on
 * the lens, send a command or recheck Set after a get override the base methods instead. The rows
 * at the end tie each capability id to the class that serves it.
 */
#include "capabilities/enumerated/EnumeratedSettings.h"

#include "capabilities/PropertyClassFamilies.h"
#include "capabilities/skeleton/CameraStateBits.h"
#include "contracts/CapabilityIds.h"
#include "framework/capability/CapabilityEvents.h"
#include "framework/capability/HostData.h"

namespace ov {

namespace {

constexpr i32 kMovieLiveView = 1;    // the live-view selector's movie setting
constexpr i32 kReleaseForMovie = 1;  // the movie release button's setting that releases a movie

// Conditions some members add to their shared rule.
enum class Refusal : u8 {
    BracketingOn,           // the bracketing switch's camera flag is set
    NoHdmiDataDepth,        // the HDMI output data depth reads 0
    MovieReleaseInMovieLV,  // movie live view runs and the release button records movies
    NoTimeCodes,            // time codes are not recorded
};

struct AddedRefusal {
    u32 capabilityId;
    Refusal refusal;
};

// At most one row per capability takes effect, since the search in AlsoRefused stops at the first
// match. Two conditions for one setting would need a Refusal of their own that combines them.
constexpr AddedRefusal kAddedRefusals[] = {
    {kOvCapId_CountUpMethod, Refusal::NoTimeCodes},
    {kOvCapId_DropFrame, Refusal::NoTimeCodes},
    {kOvCapId_HDRSaveIndividualImages, Refusal::BracketingOn},
    {kOvCapId_MovieLogSetting, Refusal::NoHdmiDataDepth},
    {kOvCapId_StillCaptureModeSaveFrame, Refusal::MovieReleaseInMovieLV},
};

// True means that Set is withdrawn, whatever the shared rule has granted. The siblings are asked
// anew on each call, so nothing is remembered between evaluations.
bool Refuses(Refusal refusal, const PropertyLinks& links) {
    switch (refusal) {
    case Refusal::BracketingOn:
        return links.SiblingRawValue(kOvCapId_EnableBracketing);
    case Refusal::NoHdmiDataDepth:
        return links.SiblingValue(kOvCapId_HDMIOutputDataDepth) == 0;
    case Refusal::MovieReleaseInMovieLV:
        // All three must hold. With live view running and the selector at 1, a release button
        // reading 1 refuses Set; any other button setting leaves the shared rule's answer
        // standing.
        return links.SiblingValue(kOvCapId_LiveViewStatus) != 0 &&
               links.SiblingValue(kOvCapId_LiveViewSelector) == kMovieLiveView &&
               links.SiblingValue(kOvCapId_MovieReleaseButton) == kReleaseForMovie;
    case Refusal::NoTimeCodes:
        return links.SiblingValue(kOvCapId_RecordTimeCodes) == 0;
    }
    return false;
}

// Set is accepted in two shapes, a plain unsigned number or an enumeration record.
constexpr CapCommandRule kMonitorOffSet[] = {
    {kOvTARNCommand_CapSet, DataTypeBits(kOvTARNDataType_Unsigned, kOvTARNDataType_EnumPtr)},
};

}  // namespace

bool COvCapEnumeratedSetting::AlsoRefused() {
    for (const AddedRefusal& row : kAddedRefusals) {
        if (row.capabilityId == Descriptor().capabilityId) return Refuses(row.refusal, Links());
    }
    return false;
}

// --- Monitor off ---

u32 COvCapChangeMonitorOffStatus::Operation(u32 command, u32 dataType, TARNData data, OvTask* task) {
    // Reads are answered by the base class. No other command is passed on to it, because setting
    // here means sending a camera command rather than writing a property.
    if (command == kOvTARNCommand_CapGet || command == kOvTARNCommand_CapGetArray) {
        return COvCapCameraListEnum::Operation(command, dataType, data, task);
    }
    if (!CheckCommand(kMonitorOffSet, command, dataType, data)) return kOvStep_Failed;
    // Either shape gives an index into the list, not a listed value; of the record only
    // currentIndex is used.
    pending_ = dataType == kOvTARNDataType_Unsigned ? HostU32(data) : ReadHost<TARNEnumRecord>(data).currentIndex;
    // With three entries, indexes 0 to 2 pass and 3 is refused; an empty list refuses every index.
    // The check comes before the camera is contacted.
    if (pending_ >= ListSize()) {
        Error().Set(kOvErrorKind_BadValue, Links().Location(__LINE__));
        return kOvStep_Failed;
    }
    DeviceValueRecord record = Links().Request();
    record.thirdId = Links().Ids() != nullptr ? Links().Ids()->GetThirdId() : 0;
    record.param1 = static_cast<i32>(pending_);
    // A failed call does not fail the step outright: ToleratedStep decides the answer.
    if (!Links().CallDevice(*this, Descriptor().command, record)) return ToleratedStep();
    return kOvStep_Done;
}

// --- Stabilisation ---

bool COvCapShakeGuard::FirstEvaluation() {
    // The flag is preset because the refresh may fail, which would leave it untouched. The result
    // of the refresh is ignored on purpose, so the class can start without the camera's list. A
    // successful refresh has already updated the availability; the call after it covers the failed
    // one.
    SetSettableFlag(1);
    RefreshEnumFromDevice();
    UpdateAvailability();
    return true;
}

// Recomputes Set with every successful refresh, so it matches the data just read whoever asked for
// it. A pushed change still reports the difference, because TakePushed notes the operations before
// calling this.
bool COvCapShakeGuard::RefreshEnumFromDevice() {
    if (!COvCapCameraListEnum::RefreshEnumFromDevice()) return false;
    UpdateAvailability();
    return true;
}

u32 COvCapShakeGuard::Operation(u32 command, u32 dataType, TARNData data, OvTask* task) {
    const u32 step = COvCapCameraListEnum::Operation(command, dataType, data, task);
    // After a completed get Set is evaluated again, and the host hears of it only if the permitted
    // operations really changed. A failed get, an array get or a set skips this.
    if (command == kOvTARNCommand_CapGet && step == kOvStep_Done && UpdateAvailability().operations) {
        FireEvent(kOvCapEvent_DescriptionChanged, CapabilityId());
    }
    return step;
}

// --- Movie distortion control ---

bool COvCapMovieAutoDistortion::OnIDChanged(u32 capabilityId, u32 notify) {
    // The lens type has to be read before the base handler runs, since that handler recomputes Set
    // and asks AlsoRefused, which tests lensType_. If the read fails, the old lens type stays and
    // Set is not recomputed.
    if (capabilityId == kOvCapId_LensInfo) {
        DeviceValueRecord record = Links().Request();
        if (!Links().CallDevice(*this, WrapperPosition::GetLensType, record)) return false;
        lensType_ = static_cast<u32>(record.value.current);
    }
    return COvCapCameraListEnum::OnIDChanged(capabilityId, notify);
}

// Only this one bit of the lens type refuses Set. The word is as fresh as the last lens change
// handled in OnIDChanged, as no camera read happens here.
bool COvCapMovieAutoDistortion::AlsoRefused() { return (lensType_ & kOvLensType_Flag200) != 0; }

// --- Class rows ---

std::span<const ClassRow> EnumeratedSettingClassRows() {
    // A capability listed in kAddedRefusals must be served by COvCapEnumeratedSetting or a class
    // that keeps its AlsoRefused, the only reader of that table. The array is static because the
    // returned span merely points to it.
    static const ClassRow rows[] = {
        OwnClassRow<COvCapEnumeratedSetting, kOvCapId_AFModeAtLiveView>(),
        OwnClassRow<COvCapEnumeratedSetting, kOvCapId_ApplyLiveViewSetting>(),
        OwnClassRow<COvCapEnumeratedSetting, kOvCapId_AutoFlashIsoSensitivityControl>(),
        OwnClassRow<COvCapChangeMonitorOffStatus, kOvCapId_ChangeMonitorOffStatus>(),
        OwnClassRow<COvCapEnumeratedSetting, kOvCapId_CountUpMethod>(),
        OwnClassRow<COvCapEnumeratedSetting, kOvCapId_DiffractionCompensation>(),
        OwnClassRow<COvCapEnumeratedSetting, kOvCapId_DropFrame>(),
        OwnClassRow<COvCapEnumeratedSetting, kOvCapId_ExtendedShutterSpeedsManual>(),
        OwnClassRow<COvCapEnumeratedSetting, kOvCapId_HDMIOutputDataDepth>(),
        OwnClassRow<COvCapEnumeratedSetting, kOvCapId_HDRSaveIndividualImages>(),
        OwnClassRow<COvCapLiveViewZoomArea, kOvCapId_LiveViewZoomArea>(),
        OwnClassRow<COvCapEnumeratedSetting, kOvCapId_LowLightAF>(),
        OwnClassRow<COvCapMovieAfAreaMode, kOvCapId_MovieAfAreaMode>(),
        OwnClassRow<COvCapEnumeratedSetting, kOvCapId_MovieAfSpeedWhenToApply>(),
        OwnClassRow<COvCapMovieAutoDistortion, kOvCapId_MovieAutoDistortion>(),
        OwnClassRow<COvCapEnumeratedSetting, kOvCapId_MovieDiffractionCompensation>(),
        OwnClassRow<COvCapEnumeratedSetting, kOvCapId_MovieFocusMode>(),
        OwnClassRow<COvCapEnumeratedSetting, kOvCapId_MovieLogOutput>(),
        OwnClassRow<COvCapEnumeratedSetting, kOvCapId_MovieLogSetting>(),
        OwnClassRow<COvCapMovieShakeGuard, kOvCapId_MovieShakeGuard>(),
        OwnClassRow<COvCapEnumeratedSetting, kOvCapId_MovieVignetteControl>(),
        OwnClassRow<COvCapEnumeratedSetting, kOvCapId_RecordTimeCodes>(),
        OwnClassRow<COvCapShakeGuard, kOvCapId_ShakeGuard>(),
        OwnClassRow<COvCapEnumeratedSetting, kOvCapId_StillCaptureModeSaveFrame>(),
    };
    return rows;
}

}  // namespace ov
