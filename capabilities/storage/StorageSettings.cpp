/*
 * Reads camera values into storage and shooting settings and decides again whether some of them
 * may be set when a related capability changes. The value reads correct the camera's answer before
 * it is kept, either by falling back to a listed value or by capping it. The change handlers first
 * filter for the ids they depend on, then work out the Set permission afresh from the sibling
 * values of that moment. Only the lens type is remembered between such calls. The table at the end
 * ties each class to its capability id.
 */
#include "capabilities/storage/StorageSettings.h"

#include <algorithm>

#include "capabilities/PropertyClassFamilies.h"
#include "capabilities/skeleton/AvailabilityRules.h"
#include "capabilities/skeleton/CameraStateBits.h"
#include "capabilities/storage/ClockDateTime.h"
#include "contracts/CapabilityIds.h"

namespace ov {

namespace {

// Set withdrawn by the common conditions: a card recording or a spot white-balance measurement.
bool RecordingOrSpot(const PropertyLinks& links) {
    return links.SiblingValue(kOvCapId_MovRecInCardStatus) == 1 || links.SiblingValue(kOvCapId_SpotWBMode) == 1;
}

}  // namespace

bool COvCapListedSetting::ReadFromDevice() {
    DeviceValueRecord record = Links().Request();
    if (!Links().CallDevice(*this, Descriptor().getSlot, record)) return false;
    auto value = static_cast<u32>(record.list.current);
    // An index at or past the list size means that the value is not in the list, so the default
    // gets its turn before the index is looked up again.
    if (IndexOf(value) >= ListSize()) value = static_cast<u32>(record.list.defaultValue);
    SetCurrentIndex(IndexOf(value));  // neither listed: no current entry
    return true;
}

bool COvCapNumberingMode::OnIDChanged(u32 capabilityId, u32 notify) {
    // An id that plays no part here is answered with true, since there is nothing to do and
    // nothing has failed.
    if (capabilityId != kOvCapId_MovRecInCardStatus && capabilityId != kOvCapId_HDRMode &&
        capabilityId != kOvCapId_SpotWBMode)
        return true;
    const PropertyLinks& links = Links();
    PropertyChanges changes;
    changes.operations = GrantSet(*this, !RecordingOrSpot(links) && links.SiblingValue(kOvCapId_HDRMode) == 0);
    SendChangeEvent(changes, notify);
    return true;
}

bool COvCapRemainContinuousShooting::ReadFromDevice() {
    DeviceValueRecord record = Links().Request();
    if (!Links().CallDevice(*this, Descriptor().getSlot, record)) return false;
    const auto maximum = static_cast<u32>(record.value.maximum);
    // Both values are capped by the same maximum: with a maximum of 10, a current value of 12 is
    // stored as 10 and a default of 8 stays 8.
    SetCurrent(std::min(static_cast<u32>(record.value.current), maximum));
    SetDefault(std::min(static_cast<u32>(record.value.defaultValue), maximum));
    return true;
}

bool COvCapAutoDistortion::OnIDChanged(u32 capabilityId, u32 notify) {
    if (capabilityId == kOvCapId_LensInfo) {
        // The lens type is asked for only when the lens changes and is then kept, so a later
        // recording or spot change can decide without another camera call.
        DeviceValueRecord record = Links().Request();
        if (!Links().CallDevice(*this, WrapperPosition::GetLensType, record)) return false;
        lensType_ = static_cast<u32>(record.value.current);
    } else if (capabilityId != kOvCapId_MovRecInCardStatus && capabilityId != kOvCapId_SpotWBMode) {
        return true;
    }
    PropertyChanges changes;
    // Only the one flag bit counts; other bits of the lens type do not affect the permission.
    changes.operations =
        GrantSet(*this, !RecordingOrSpot(Links()) && (lensType_ & kOvLensType_Flag200) == 0);
    SendChangeEvent(changes, notify);
    return true;
}

// --- Class rows ---

std::span<const ClassRow> StorageSettingClassRows() {
    static const ClassRow rows[] = {
        OwnClassRow<COvCapCompressionLevel, kOvCapId_CompressionLevel>(),
        OwnClassRow<COvCapListedSetting, kOvCapId_ShootingSpeed>(),
        OwnClassRow<COvCapNumberingMode, kOvCapId_NumberingMode>(),
        OwnClassRow<COvCapShootNoCard, kOvCapId_ShootNoCard>(),
        OwnClassRow<COvCapRemainContinuousShooting, kOvCapId_RemainContinuousShooting>(),
        OwnClassRow<COvCapAutoDistortion, kOvCapId_AutoDistortion>(),
        OwnClassRow<COvCapClockDateTime, kOvCapId_ClockDateTime>(),
    };
    return rows;
}

}  // namespace ov
