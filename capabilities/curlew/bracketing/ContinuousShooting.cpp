/*
 * Keeps the burst length's limit, value and availability in step with three siblings. The limit is
 * taken over silently from the remaining-shots property; a compression change rereads the number
 * from the camera, and card recording withdraws the right to set it. Value and operations are
 * sampled first so that the outcome can be compared afterwards.
 */
#include <algorithm>

#include "capabilities/curlew/bracketing/Bracketing.h"
#include "capabilities/skeleton/AnnounceChange.h"
#include "capabilities/skeleton/AvailabilityRules.h"
#include "contracts/CapabilityIds.h"
#include "framework/capability/CapabilityEvents.h"

namespace ov::curlew {

bool COvCapContinuousShootingNum::OnIDChanged(u32 capabilityId, u32 notify) {
    PropertyLinks& links = Links();
    if (capabilityId == kOvCapId_RemainContinuousShooting) {
        auto* remaining = static_cast<IOvTransInteger*>(links.Sibling(kOvCapId_RemainContinuousShooting));
        // Without that sibling the old limit stays, which is 0 at the start.
        if (remaining != nullptr) limit_ = static_cast<u32>(remaining->GetDefault());
        return true;
    }
    if (capabilityId != kOvCapId_CompressionLevel && capabilityId != kOvCapId_MovRecInCardStatus) return true;
    const u32 value = Current();
    const u32 operations = Operations();
    if (capabilityId == kOvCapId_CompressionLevel && !ReadFromDevice()) return false;
    if (capabilityId == kOvCapId_MovRecInCardStatus) {
        const bool recording = links.SiblingValue(kOvCapId_MovRecInCardStatus) == 1;
        GrantSet(*this, !recording);
    }
    // A changed value takes precedence, so one call announces either the value or the
    // availability, not both.
    if (Current() != value) {
        if (!AnnounceChange(*this, notify, kOvCapEvent_ValueChanged)) return false;
    } else if (Operations() != operations && notify != 0) {
        FireEvent(kOvCapEvent_AvailabilityChanged, CapabilityId());
    }
    return true;
}

}  // namespace ov::curlew
