/*
 * Re-evaluates one row of the setting-condition table on each notice from a watched sibling and
 * moves the command's Start bit to match.
 */
#include "capabilities/curlew/scenestorage/CaptureTermination.h"

#include "capabilities/curlew/SetConditions.h"
#include "framework/capability/CapabilityEvents.h"

namespace ov::curlew {

bool COvCapTerminateCapture::OnIDChanged(u32 capabilityId, u32 notify) {
    const SettingCondition* condition = FindSettingCondition(CapabilityId());
    if (condition == nullptr || !Links().Watches(capabilityId)) return true;
    // The old operations are kept for comparison, so a notice that leaves Start as it was fires no
    // event.
    const u32 before = Operations();
    SetOperations(ConditionHolds(*condition, Links()) ? (before | kOvTARNCapOperation_Start)
                                                      : (before & ~kOvTARNCapOperation_Start));
    if (Operations() != before && notify != 0 && EventSink() != nullptr) {
        EventSink()->Fire(kOvCapEvent_AvailabilityChanged, CapabilityId());
    }
    return true;
}

}  // namespace ov::curlew
