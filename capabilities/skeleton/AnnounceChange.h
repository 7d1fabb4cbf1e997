#pragma once
// A class that read its value again on a sibling's notice tells its observers, with the notice's
// flag, and the host, unless the notice is the first evaluation (notify 0).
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

}  // namespace ov
