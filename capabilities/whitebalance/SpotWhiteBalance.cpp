/*
 * Controls spot white-balance measurement: switching the mode, offering the measure, display-end
 * and area commands, and guarding the auto type's write. Most of the work is deciding availability
 * from sibling capabilities such as live view, card recording, exposure mode and the protection of
 * the selected preset. Each change handler first checks that the changed id is one it watches,
 * then evaluates all its conditions again. When the spot mode becomes unavailable, its stored
 * value returns to off before the permission is updated.
 */
#include "capabilities/whitebalance/SpotWhiteBalance.h"

#include <algorithm>

#include "capabilities/PropertyClassFamilies.h"
#include "capabilities/skeleton/AnnounceChange.h"
#include "capabilities/skeleton/AvailabilityRules.h"
#include "capabilities/whitebalance/COvCapWBMode.h"
#include "capabilities/whitebalance/WBPresetTable.h"
#include "contracts/CapabilityIds.h"
#include "framework/capability/CapabilityEvents.h"
#include "framework/objectcaps/liveview/LiveViewBinding.h"

namespace ov {

namespace {

constexpr i32 kSpotOff = 0;
constexpr i32 kSpotOn = 1;
constexpr i32 kRecording = 1;
// The camera's first command parameter: 0 starts the spot mode, 1 ends it.
constexpr i32 kStartSpot = 0;
constexpr i32 kEndSpot = 1;

// Exposure modes (the camera's own, not the effective one) in which the camera takes no spot measure.
constexpr i32 kModesWithoutSpotWB[] = {5, 15, 16, 18};

// The movie presets' protections, by preset number 1 to 6.
constexpr u32 kMovieWBPresetProtect[] = {kOvCapId_MovieWBPresetProtect1, kOvCapId_MovieWBPresetProtect2,
                                         kOvCapId_MovieWBPresetProtect3, kOvCapId_MovieWBPresetProtect4,
                                         kOvCapId_MovieWBPresetProtect5, kOvCapId_MovieWBPresetProtect6};

// The sibling state that offers each command (besides no recording to the card).
struct CommandGate {
    u32 capabilityId;
    u32 siblingId;
    i32 value;
    bool equals;  // offered while the sibling equals the value; else while it differs
};
// Measuring is offered while the spot mode is anything but off, and ending the result display only
// while the live-view status is on.
constexpr CommandGate kCommandGates[] = {
    {kOvCapId_SpotWBMeasure, kOvCapId_SpotWBMode, kSpotOff, false},
    {kOvCapId_SpotWBResultDispEnd, kOvCapId_LiveViewStatus, static_cast<i32>(kOvLiveViewStatus_On), true},
};

bool Recording(const PropertyLinks& links) { return links.SiblingValue(kOvCapId_MovRecInCardStatus) == kRecording; }

}  // namespace

// --- Spot white-balance mode ---

bool COvCapSpotWBMode::WriteToDevice() {
    DeviceValueRecord record = Links().Request();
    // Only the value 1 starts the mode; any other stored value ends it. The command and its first
    // parameter are chosen together and have to agree.
    const bool start = Current() == static_cast<u32>(kSpotOn);
    record.param1 = start ? kStartSpot : kEndSpot;
    return Links().CallDevice(*this, start ? CameraCommand::StartSpotWBMode : CameraCommand::EndSpotWBMode, record);
}

bool COvCapSpotWBMode::TakePushed(i32 value) {
    // A report of the value already held ends here, so observers and the event sink hear only of
    // real changes.
    if (static_cast<u32>(value) == Current()) return true;
    SetCurrent(static_cast<u32>(value));
    return AnnounceChange(*this, 1, kOvCapEvent_ValueChanged);
}

// Answers true when the white-balance mode in effect is a preset whose protection is 0. The movie
// mode decides first, and the photo mode is looked at only if the movie mode is set to follow it.
bool COvCapSpotWBMode::FindPresetProtect() {
    const PropertyLinks& links = Links();
    const i32 movieMode = links.SiblingValue(kOvCapId_MovieWBMode);
    // Negative sibling values are ruled out before the cast to unsigned and before the mode serves
    // as an index.
    if (movieMode >= 0 && IsWBPresetMode(static_cast<u32>(movieMode))) {
        // Preset modes 7 to 12 map to table entries 0 to 5: mode 9 gives entry 2, the protection
        // of preset 3.
        return links.SiblingValue(kMovieWBPresetProtect[movieMode - kOvWBMode_Preset1]) == 0;
    }
    // A movie mode of its own that is not a preset leaves nothing to measure into, whatever the
    // photo mode is.
    if (movieMode != kOvMovieWBMode_SameAsPhoto) return false;
    const i32 mode = links.SiblingValue(kOvCapId_WBMode);
    if (mode < 0 || !IsWBPresetMode(static_cast<u32>(mode))) return false;
    return links.SiblingValue(kOvWBPresets[mode - kOvWBMode_Preset1].protectId) == 0;
}

bool COvCapSpotWBMode::Available() {
    const PropertyLinks& links = Links();
    const i32 exposureMode = links.SiblingValue(kOvCapId_ExposureMode);
    // Every condition must hold at once. The exposure mode is searched in the list of excluded
    // modes, so reaching the end of that list means it is allowed.
    return links.SiblingValue(kOvCapId_LiveViewStatus) == static_cast<i32>(kOvLiveViewStatus_On) &&
           links.SiblingValue(kOvCapId_LockCamera) != 0 && !Recording(links) &&
           links.SiblingValue(kOvCapId_LiveViewSelector) != 0 && FindPresetProtect() &&
           std::find(std::begin(kModesWithoutSpotWB), std::end(kModesWithoutSpotWB), exposureMode) ==
               std::end(kModesWithoutSpotWB);
}

bool COvCapSpotWBMode::OnIDChanged(u32 capabilityId, u32 notify) {
    if (!Links().Watches(capabilityId)) return true;
    // Evaluated once, so that the value reset and the permission below rest on the same answer.
    const bool available = Available();
    // The module's own mode drops; a spot mode the camera still runs ends with the next write.
    if (!available) SetValue(kSpotOff);
    PermitSet(available, notify);
    return true;
}

// --- Measure and result-display end ---

bool COvCapSpotWBCommand::OnIDChanged(u32 capabilityId, u32 notify) {
    PropertyLinks& links = Links();
    if (!links.Watches(capabilityId)) return true;
    for (const CommandGate& gate : kCommandGates) {
        // One class serves both commands, and its descriptor's id picks the row that applies.
        if (gate.capabilityId != Descriptor().capabilityId) continue;
        // Comparing the match with the wanted result covers both kinds of gate. For measuring, a
        // spot mode of 1 gives (1 == 0) == false, which is true and opens the gate; a spot mode of
        // 0 gives true == false and closes it.
        const bool open = (links.SiblingValue(gate.siblingId) == gate.value) == gate.equals;
        // Recording to the card closes either command, whatever its own gate says.
        PermitStart(open && !Recording(links), notify);
    }
    return true;
}

// --- Change area ---

bool COvCapSpotWBChangeArea::OnIDChanged(u32 capabilityId, u32 notify) {
    const PropertyLinks& links = Links();
    if (!links.Watches(capabilityId)) return true;
    // The area can be changed only while the spot mode is on and no card recording runs.
    PermitSet(links.SiblingValue(kOvCapId_SpotWBMode) != kSpotOff && !Recording(links), notify, true);
    return true;
}

// --- White-balance auto type ---

bool COvCapWBAutoType::WriteToDevice() {
    // The value 0 can be held but not written, so it is refused before the camera is asked.
    if (Current() == 0) {
        Error().Set(kOvErrorKind_BadValue, Links().Location(__LINE__));
        return false;
    }
    return COvPropertyCap::WriteToDevice();
}

// --- Class rows ---

std::span<const ClassRow> SpotWhiteBalanceClassRows() {
    // Two ids share the command class, so the id in each row, not the class, tells the two
    // commands apart.
    static const ClassRow rows[] = {
        OwnClassRow<COvCapSpotWBMode, kOvCapId_SpotWBMode>(),
        OwnClassRow<COvCapSpotWBCommand, kOvCapId_SpotWBMeasure>(),
        OwnClassRow<COvCapSpotWBCommand, kOvCapId_SpotWBResultDispEnd>(),
        OwnClassRow<COvCapResetWBMode, kOvCapId_ResetWBMode>(),
        OwnClassRow<COvCapSpotWBChangeArea, kOvCapId_SpotWBChangeArea>(),
        OwnClassRow<COvCapWBAutoType, kOvCapId_WBAutoType>(),
    };
    return rows;
}

}  // namespace ov
