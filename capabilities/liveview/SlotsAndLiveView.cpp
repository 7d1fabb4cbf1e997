/*
 * Decides when slot and live-view settings may be changed, from the current values of sibling
 * capabilities. Each handler ignores notices from capabilities it does not watch, then works out
 * its whole condition again from the siblings, so it does not matter which of them changed. Two
 * handlers give or withdraw Set, while the transfer switch changes only a visibility bit.
 */
#include "capabilities/liveview/SlotsAndLiveView.h"

#include <algorithm>

#include "capabilities/PropertyClassFamilies.h"
#include "capabilities/skeleton/AvailabilityRules.h"
#include "capabilities/skeleton/ReadOnlyProperty.h"
#include "capabilities/skeleton/UnsignedWithDefault.h"
#include "contracts/CapabilityIds.h"
#include "framework/capability/CapabilityEvents.h"

namespace ov {

namespace {

// The save medium of the host, and the compression levels of RAW + JPEG.
constexpr i32 kSaveMediaHost = 2;
// The transfer switch needs one of these exact levels; 7 or 14 makes it read-only.
constexpr i32 kRawPlusJpegLevels[] = {8, 9, 10, 11, 12, 13};

}  // namespace

// --- Slot-2 save mode ---

bool COvCapSlot2ImageSaveMode::OnIDChanged(u32 capabilityId, u32 notify) {
    PropertyLinks& links = Links();
    if (!links.Watches(capabilityId)) return true;
    // The shared recording rule, and HDR off.
    PermitSet(RuleAllowsSet(AvailabilityRule::Recording, links) && links.SiblingValue(kOvCapId_HDRMode) == 0, notify);
    return true;
}

// --- Live-view selector ---

bool COvCapLiveViewSelector::OnIDChanged(u32 capabilityId, u32 notify) {
    const PropertyLinks& links = Links();
    if (!links.Watches(capabilityId)) return true;
    // The three conditions must hold together. Recording status and spot white balance must be
    // exactly 0, so any other value withdraws Set; any lock value but 0 will do.
    PermitSet(links.SiblingValue(kOvCapId_LockCamera) != 0 && links.SiblingValue(kOvCapId_MovRecInCardStatus) == 0 &&
                  links.SiblingValue(kOvCapId_SpotWBMode) == 0,
              notify);
    return true;
}

// --- RAW+JPEG transfer ---

bool COvCapRawJpegTransferStatus::OnIDChanged(u32 capabilityId, u32 notify) {
    const PropertyLinks& links = Links();
    if (!links.Watches(capabilityId)) return true;
    const i32 level = links.SiblingValue(kOvCapId_CompressionLevel);
    // Both parts are needed: medium 2 with level 10 shows the switch as settable, while medium 2
    // with level 7 does not.
    const bool shown = links.SiblingValue(kOvCapId_SaveMedia) == kSaveMediaHost &&
                       std::find(std::begin(kRawPlusJpegLevels), std::end(kRawPlusJpegLevels), level) !=
                           std::end(kRawPlusJpegLevels);
    // Kept to tell afterwards whether the mask changed.
    const u32 visibility = Description().visibility;
    // Only the read-only bit is touched; the other visibility bits pass through unchanged.
    SetVisibility(shown ? visibility & ~kOvCapVisibility_ReadOnlyNow : visibility | kOvCapVisibility_ReadOnlyNow);
    PropertyChanges changes;
    changes.visibility = Description().visibility != visibility;
    SendChangeEvent(changes, notify);
    return true;
}

// --- Class rows ---

std::span<const ClassRow> SlotAndLiveViewClassRows() {
    // The status values and the live-view shooting mode need no class of their own here, so
    // generic classes are bound to their ids.
    static const ClassRow rows[] = {
        OwnClassRow<COvCapSlot2ImageSaveMode, kOvCapId_Slot2ImageSaveMode>(),
        OwnClassRow<COvCapLiveViewSelector, kOvCapId_LiveViewSelector>(),
        OwnClassRow<COvCapUnsignedWithDefault, kOvCapId_LiveViewPhotoShootingMode>(),
        OwnClassRow<COvCapRawJpegTransferStatus, kOvCapId_RawJpegTransferStatus>(),
        OwnClassRow<COvReadOnlyProperty<COvCapUnsignedInteger>, kOvCapId_BlinkingStatus>(),
        OwnClassRow<COvReadOnlyProperty<COvCapBoolean>, kOvCapId_RetractableLensWarningStatus>(),
        OwnClassRow<COvReadOnlyProperty<COvCapUnsignedInteger>, kOvCapId_ISOControlSensitivity>(),
    };
    return rows;
}

}  // namespace ov
