/*
 * Starts and stops recording to the card, follows the camera's reports of it, and exposes the
 * prohibition value according to live view. A host's set runs through Operation, Set and
 * WriteToDevice, while the camera's reports arrive through TakePushed, which is how an accepted
 * stop finally becomes 0. Both classes derive their availability from siblings in OnIDChanged.
 * Their first evaluation calls it with notify 0, so that the state is settled before the first
 * value is announced.
 */
#include "capabilities/recording/MovieRecInCard.h"

#include <algorithm>

#include "capabilities/PropertyClassFamilies.h"
#include "contracts/CapabilityIds.h"
#include "framework/capability/CapabilityEvents.h"
#include "framework/capability/HostData.h"

namespace ov {

namespace {

constexpr CapCommandRule kSetRule[] = {
    {kOvTARNCommand_CapSet, DataTypeBits(kOvTARNDataType_Unsigned, kOvTARNDataType_UnsignedPtr)},
};

// The device control's kinds for the camera's three answers to a start request: the requested
// value stays, the observers hear of it, and the command still fails.
constexpr bool KeepsRequestedValue(u32 kind) { return kind >= 150 && kind <= 152; }

constexpr u32 kWatchedByStatus[] = {kOvCapId_LiveViewStatus, kOvCapId_LiveViewSelector, kOvCapId_SpotWBMode};

constexpr u32 kRecording = 1;
constexpr u32 kNotRecording = 0;

}  // namespace

// --- Recording status ---

bool COvCapMovRecInCardStatus::FirstEvaluation() {
    SetCurrent(kNotRecording);
    SetDefault(kNotRecording);
    // Any watched id makes OnIDChanged look at all three siblings, so this one call is enough.
    if (!OnIDChanged(kOvCapId_LiveViewStatus, 0)) return false;
    return NotifyFirstValue();
}

u32 COvCapMovRecInCardStatus::Operation(u32 command, u32 dataType, TARNData data, OvTask* task) {
    if (command != kOvTARNCommand_CapSet) return COvPropertyCap::Operation(command, dataType, data, task);
    // The type and data are checked first because the pointer form is read through the host's
    // address on the next line.
    if (!CheckCommand(kSetRule, command, dataType, data)) return kOvStep_Failed;
    return Set(dataType == kOvTARNDataType_Unsigned ? HostU32(data) : ReadHost<u32>(data));
}

// Stores the request, sends it and settles which value remains. From 0 to 1, an accepted start
// leaves 1 and is done at once. From 1 to 0, an accepted stop goes back to 1, which differs from
// the request, so NotifyChange() supplies the answer.
u32 COvCapMovRecInCardStatus::Set(u32 value) {
    const u32 old = Current();
    if (value == old) return kOvStep_Done;
    // Has to precede the write, because WriteToDevice chooses the start or stop command from
    // Current().
    SetCurrent(value);
    if (WriteToDevice()) {
        // A recording asked to stop still runs until the camera reports its end.
        if (Current() == kNotRecording) SetCurrent(kRecording);
        return Current() == value ? kOvStep_Done : NotifyChange();
    }
    const u32 kind = Error().GetCode();
    // Kinds 150 to 152 leave the requested value standing; with any other kind, 149 or 153 for
    // example, the old value is restored below.
    if (KeepsRequestedValue(kind)) {
        NotifyObservers();
        return kOvStep_Failed;
    }
    SetCurrent(old);
    return ToleratedStep();
}

bool COvCapMovRecInCardStatus::WriteToDevice() {
    CameraCommand command;
    switch (Current()) {
    case kRecording:
        command = CameraCommand::StartMovieRecInCard;
        break;
    case kNotRecording:
        command = CameraCommand::EndMovieRecInCard;
        break;
    default:
        // A set to 2, for example, ends here with nothing sent, and Set then restores the old
        // value.
        Error().Set(kOvErrorKind_BadValue, Links().Location(__LINE__));
        return false;
    }
    DeviceValueRecord record = Links().Request();
    return Links().CallDevice(*this, command, record);
}

bool COvCapMovRecInCardStatus::TakePushed(i32 value) {
    // A repeated report is silent. After an accepted start the value is already 1, so the camera's
    // start report finds nothing to change.
    if (static_cast<u32>(value) == Current()) return true;
    // Stored before the notice, so that observers who read the value back get the new one.
    SetCurrent(static_cast<u32>(value));
    if (!NotifyObservers()) return false;
    FireEvent(kOvCapEvent_ValueChanged, CapabilityId());
    return true;
}

bool COvCapMovRecInCardStatus::OnIDChanged(u32 capabilityId, u32 notify) {
    if (std::find(std::begin(kWatchedByStatus), std::end(kWatchedByStatus), capabilityId) == std::end(kWatchedByStatus))
        return true;
    PropertyLinks& links = Links();
    // Movie live view running and no spot white-balance measurement.
    const bool settable = links.SiblingValue(kOvCapId_LiveViewStatus) != 0 &&
                          links.SiblingValue(kOvCapId_LiveViewSelector) == 1 &&
                          links.SiblingValue(kOvCapId_SpotWBMode) == 0;
    const u32 before = Operations();
    SetOperations(settable ? (before | kOvTARNCapOperation_Set) : (before & ~kOvTARNCapOperation_Set));
    // The Set bit is updated even when notify is 0; only the event is held back.
    if (Operations() != before && notify != 0) FireEvent(kOvCapEvent_DescriptionChanged, CapabilityId());
    return true;
}

// --- Recording prohibition ---

bool COvCapMovRecInCardProhibit::FirstEvaluation() {
    SetCurrent(0);
    SetDefault(0);
    // A refused read ends the evaluation before any first notice is given.
    if (!ReadFromDevice()) return false;
    if (!OnIDChanged(kOvCapId_LiveViewStatus, 0)) return false;
    return NotifyFirstValue();
}

bool COvCapMovRecInCardProhibit::OnIDChanged(u32 capabilityId, u32 notify) {
    if (capabilityId != kOvCapId_LiveViewStatus) return true;
    const bool liveView = LiveViewRuns(Links().SiblingValue(kOvCapId_LiveViewStatus));
    const u32 before = Description().visibility;
    // The read-only bit stands for missing live view: under the base LiveViewRuns, status 0 adds
    // it and any other status removes it. The remaining visibility bits are untouched.
    SetVisibility(liveView ? (before & ~kOvCapVisibility_ReadOnlyNow) : (before | kOvCapVisibility_ReadOnlyNow));
    if (Description().visibility != before && notify != 0) {
        FireEvent(kOvCapEvent_DescriptionChanged, CapabilityId());
    }
    return true;
}

// --- Class rows ---

std::span<const ClassRow> MovieRecInCardClassRows() {
    static const ClassRow rows[] = {
        OwnClassRow<COvCapMovRecInCardStatus, kOvCapId_MovRecInCardStatus>(),
        OwnClassRow<COvCapMovRecInCardProhibit, kOvCapId_MovRecInCardProhibit>(),
    };
    return rows;
}

}  // namespace ov
