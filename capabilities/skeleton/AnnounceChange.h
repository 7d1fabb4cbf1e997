#pragma once
// A class that read its value again on a sibling's notice tells its observers, with the notice's
// flag, and the host, unless the notice is the first evaluation (notify 0). A class that refreshed
// itself on the camera's report tells them and the host what changed, with one event.
#include "capabilities/skeleton/ChangeEvents.h"
#include "framework/capability/COvValueCap.h"

namespace ov {

// False with the subject's error when an observer refuses; no event then.
inline bool AnnounceChange(COvValueCap& cap, u32 notify, u32 event) {
    if (!cap.Subject().Notify(cap.CapabilityId(), notify)) {
        cap.Error().CopyFrom(&cap.Subject());
        return false;
    }
    if (notify != 0) cap.FireEvent(event, cap.CapabilityId());
    return true;
}

// The observers hear of a new value; then event 4 for a new list, operations or visibility, else 6
// for a new value. False with the subject's error when an observer refuses; no event then.
inline bool ReportRefresh(COvValueCap& cap, const PropertyChanges& changes) {
    if (changes.value && !cap.Subject().Notify(cap.CapabilityId(), 1)) {
        cap.Error().CopyFrom(&cap.Subject());
        return false;
    }
    if (changes.list || changes.operations || changes.visibility) {
        cap.FireEvent(kOvCapEvent_DescriptionChanged, cap.CapabilityId());
    } else if (changes.value) {
        cap.FireEvent(kOvCapEvent_ValueChanged, cap.CapabilityId());
    }
    return true;
}

}  // namespace ov
