/*
 * Supplies the movie versions of the shutter speed and aperture lists and decides when each may be
 * set or is marked unavailable. Both read their list from the camera and combine it with sibling
 * values, the effective exposure mode and device status bit 0, whose changes arrive as notices
 * from the flexible program. After a notice the shutter speed rebuilds if its availability
 * changed, while the aperture maps the sibling to a step of the shared React chain. The held
 * status bit must be up to date before a rebuild, which recomputes availability from it.
 */
#include "capabilities/exposure/MovieExposureValues.h"

#include "capabilities/PropertyClassFamilies.h"
#include "capabilities/skeleton/AnnounceChange.h"
#include "capabilities/skeleton/CameraStateBits.h"
#include "capabilities/skeleton/SiblingReactions.h"
#include "contracts/CapabilityIds.h"

namespace ov {

namespace {

constexpr i32 kManualMode = 3;
constexpr i32 kAperturePriorityMode = 1;
constexpr i32 kMovieLiveView = 1;

bool MovieLiveViewRuns(const PropertyLinks& links) {
    return links.SiblingValue(kOvCapId_LiveViewStatus) != 0 &&
           links.SiblingValue(kOvCapId_LiveViewSelector) == kMovieLiveView;
}

}  // namespace

// --- Movie shutter speed ---

COvCapMovieShutterSpeed::COvCapMovieShutterSpeed(const PropertyClassDescriptor& descriptor)
    : COvCapExposureValueList(descriptor, &ShutterSpeedLabel) {}

bool COvCapMovieShutterSpeed::FirstEvaluation() {
    SetDefaultIndex(0);
    deviceStatus0_ = ReadDeviceStatus0();
    if (!RebuildValueList()) return false;
    if (!OnIDChanged(kOvCapId_ExposureMode, 0)) return false;
    return NotifyFirstValue();
}

// An EE aperture or status bit 0 marks the speed unavailable before anything else is looked at.
// Otherwise the unavailable bit is cleared even when a condition for setting, such as mode 3, is
// not met.
void COvCapMovieShutterSpeed::UpdateAvailability() {
    const PropertyLinks& links = Links();
    if (static_cast<u32>(links.SiblingValue(kOvCapId_Aperture)) == kOvAperture_EE || deviceStatus0_) {
        SetAvailability(false, true);
        return;
    }
    const bool settable = EffectiveMode() == kManualMode && MovieLiveViewRuns(links) &&
                          links.SiblingValue(kOvCapId_SpotWBMode) != 1 &&
                          links.SiblingValue(kOvCapId_RetractableLensWarningStatus) == 0;
    SetAvailability(settable, false);
}

bool COvCapMovieShutterSpeed::RebuildValueList() {
    DeviceValueRecord record = Links().Request();
    if (!Links().CallDevice(*this, Descriptor().getSlot, record)) return false;
    SetDeviceValue(static_cast<u32>(record.list.current));
    UpdateAvailability();
    Entries().clear();
    for (i32 listed : Listed(record)) Entries().push_back(EnumEntry{static_cast<u32>(listed), 0});
    GetPackedStringSize();
    // A value missing from the list gives way to the camera's default. If that is not listed
    // either, the index lies outside the list and WriteToDevice refuses it.
    if (IndexOf(DeviceValue()) >= ListSize()) SetDeviceValue(static_cast<u32>(record.list.defaultValue));
    SetCurrentIndex(IndexOf(DeviceValue()));
    return true;
}

bool COvCapMovieShutterSpeed::OnIDChanged(u32 capabilityId, u32 notify) {
    if (capabilityId == kOvCapId_FlexibleProgram) {
        // Stands for a change of device status bit 0.
        const bool status0 = ReadDeviceStatus0();
        if (status0 == deviceStatus0_) return true;
        deviceStatus0_ = status0;
    } else if (!Links().Watches(capabilityId)) {
        return true;
    }
    const Before before = Remember();
    UpdateAvailability();
    // The camera is asked for a new list when the operations or the visibility moved; a notice
    // that leaves both alone ends here.
    if (Description().operations == before.description.operations &&
        Description().visibility == before.description.visibility)
        return true;
    if (!RebuildValueList()) return false;
    if (DeviceValue() != before.value && !NotifyObservers()) return false;
    if (notify != 0) FireEvent(kOvCapEvent_DescriptionChanged, CapabilityId());
    return true;
}

bool COvCapMovieShutterSpeed::TakePushed(i32) {
    const Before before = Remember();
    // Copied beforehand because the rebuild clears the entries; unlike the apertures, this class
    // keeps no previous list.
    const std::vector<u32> list = ListValues();
    if (!RebuildValueList()) return false;
    const PropertyChanges changes = ChangesSince(before, ListDiffers(list));
    return ReportRefresh(*this, changes);
}

// --- Movie aperture ---

bool COvCapMovieAperture::FirstEvaluation() {
    SetDefaultIndex(0);
    lensType_ = 0;
    mode_ = 0;
    // So that the first status read decides whether a list is built.
    deviceStatus0_ = true;
    if (!OnIDChanged(kOvCapId_FlexibleProgram, 0)) return false;
    return NotifyFirstValue();
}

void COvCapMovieAperture::UpdateAvailability(i32 settableFlag) {
    const PropertyLinks& links = Links();
    if (deviceStatus0_) {
        SetAvailability(false, true);
        return;
    }
    if (NoLensData()) {
        SetAvailability(false, false);
        return;
    }
    const bool liveView = MovieLiveViewRuns(links);
    // Since settable requires live view, the last call sets the unavailable bit exactly when movie
    // live view is not running. In mode 0 with it running, the aperture is shown but cannot be
    // set.
    const bool settable = (mode_ == kAperturePriorityMode || mode_ == kManualMode) &&
                          (lensType_ & kOvLensType_Flag1000) == 0 &&
                          links.SiblingValue(kOvCapId_RetractableLensWarningStatus) == 0 &&
                          links.SiblingValue(kOvCapId_SpotWBMode) != 1 && liveView;
    // Out of movie live view the aperture does not apply: hidden.
    SetAvailability(settable && settableFlag == 1, !settable && !liveView);
}

bool COvCapMovieAperture::OnIDChanged(u32 capabilityId, u32 notify) {
    static constexpr SiblingReaction<Step> kReactions[] = {
        {kOvCapId_FlexibleProgram, Step::DeviceStatus},  // stands for a change of device status bit 0
        {kOvCapId_LensInfo, Step::Lens},
        {kOvCapId_ExposureMode, Step::Mode},
        {kOvCapId_UserMode1, Step::Mode},
        {kOvCapId_UserMode2, Step::Mode},
        {kOvCapId_UserMode3, Step::Mode},
        {kOvCapId_LiveViewStatus, Step::Rebuild},
        {kOvCapId_LiveViewSelector, Step::Rebuild},
        {kOvCapId_SpotWBMode, Step::Rebuild},
        {kOvCapId_RetractableLensWarningStatus, Step::Rebuild},
    };
    // A sibling outside the table is ignored and counts as success. Spot white balance enters at
    // Rebuild and so reuses the held lens type and mode, while an exposure mode notice refreshes
    // the mode first.
    const SiblingReaction<Step>* reaction = FindSiblingReaction<Step>(kReactions, capabilityId);
    return reaction == nullptr || React(reaction->step, notify, false);
}

// --- Class rows ---

std::span<const ClassRow> MovieExposureValueClassRows() {
    // Static, because the returned span points into this table.
    static const ClassRow rows[] = {
        OwnClassRow<COvCapMovieShutterSpeed, kOvCapId_MovieShutterSpeed>(),
        OwnClassRow<COvCapMovieAperture, kOvCapId_MovieAperture>(),
    };
    return rows;
}

}  // namespace ov
