/*
 * Decides when the still aperture may be set and which step follows a sibling's change.
 * OnIDChanged looks the changed capability up in a table and passes its step to React, the same
 * entry FirstEvaluation uses after clearing the kept state. UpdateAvailability then combines the
 * kept mode, lens type and status bit with sibling values and the camera's own flag.
 */
#include "capabilities/exposure/COvCapAperture.h"

#include "capabilities/skeleton/CameraStateBits.h"
#include "capabilities/skeleton/SiblingReactions.h"
#include "contracts/CapabilityIds.h"

namespace ov {

namespace {

bool OneOf(i32 value, i32 a, i32 b) { return value == a || value == b; }

}  // namespace

bool COvCapAperture::FirstEvaluation() {
    SetDefaultIndex(0);
    lensType_ = 0;
    mode_ = 0;
    deviceStatus0_ = false;
    // Status, lens, mode and list are all read, whatever the status bit.
    if (!React(Step::DeviceStatus, 0, true)) return false;
    return NotifyFirstValue();
}

void COvCapAperture::UpdateAvailability(i32 settableFlag) {
    PropertyLinks& links = Links();
    const bool modeSetsAperture = mode_ == 1 || mode_ == 3;
    const bool lensWarning = links.SiblingValue(kOvCapId_RetractableLensWarningStatus) != 0;
    // Outside modes 1 and 3, missing lens data or a lens warning ends here; within them, the same
    // conditions only refuse Set below.
    if (deviceStatus0_ || (!modeSetsAperture && (NoLensData() || lensWarning))) {
        SetAvailability(false, true);
        return;
    }
    // Bracketing counts in mode 3 only, and all three conditions must hold: factor 1 with vary 2
    // leaves the aperture free.
    const bool bracketingHolds = mode_ == 3 && links.SiblingRawValue(kOvCapId_EnableBracketing) &&
                                 OneOf(links.SiblingValue(kOvCapId_BracketingFactor), 1, 2) &&
                                 OneOf(links.SiblingValue(kOvCapId_BracketingVary), 0, 1);
    const bool refused = NoLensData() || !modeSetsAperture || links.SiblingValue(kOvCapId_ApertureLockSetting) == 1 ||
                         bracketingHolds || (lensType_ & kOvLensType_Flag1000) != 0 || lensWarning ||
                         links.SiblingValue(kOvCapId_SpotWBMode) == 1;
    // The camera's flag can only narrow the result: 1 does not lift a refusal, and 0 withholds Set
    // even when nothing here refuses.
    SetAvailability(!refused && settableFlag == 1, false);
}

bool COvCapAperture::OnIDChanged(u32 capabilityId, u32 notify) {
    static constexpr SiblingReaction<Step> kReactions[] = {
        {kOvCapId_FlexibleProgram, Step::DeviceStatus},  // stands for a change of device status bit 0
        {kOvCapId_LensInfo, Step::Lens},
        {kOvCapId_ExposureMode, Step::Mode},
        {kOvCapId_UserMode1, Step::Mode},
        {kOvCapId_UserMode2, Step::Mode},
        {kOvCapId_UserMode3, Step::Mode},
        {kOvCapId_BracketingVary, Step::Rebuild},
        {kOvCapId_BracketingFactor, Step::Rebuild},
        {kOvCapId_EnableBracketing, Step::Rebuild},
        {kOvCapId_ApertureLockSetting, Step::Rebuild},
        {kOvCapId_SpotWBMode, Step::Rebuild},
        {kOvCapId_RetractableLensWarningStatus, Step::Rebuild},
    };
    const SiblingReaction<Step>* reaction = FindSiblingReaction<Step>(kReactions, capabilityId);
    return reaction == nullptr || React(reaction->step, notify, false);
}

}  // namespace ov
