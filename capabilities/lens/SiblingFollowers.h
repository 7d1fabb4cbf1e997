#pragma once
// Lens and flash-unit classes that follow a sibling: on a notice from one they watch they read the
// camera again, and a new value or list entry is told to their observers (with the notice's flag)
// and to the host as event 6.
#include <vector>

#include "capabilities/skeleton/COvPropertyCap.h"

namespace ov {

// An unsigned value read again on a watched sibling's notice.
class COvCapFollowsSibling : public COvPropertyCap<COvCapUnsignedInteger> {
public:
    using COvPropertyCap::COvPropertyCap;
    bool OnIDChanged(u32 capabilityId, u32 notify) override;
};

// A list the camera gives: list, cached value, current and default index from the class's get
// wrapper (an unlisted value falls back to 0). A camera report refreshes it: a new cached value is
// told to the observers, then event 4 for a new list, else 6 for a new value.
class COvCapRefreshedList : public COvPropertyCap<COvCapEnumUnsignedLong> {
public:
    using COvPropertyCap::COvPropertyCap;

protected:
    // False with the device control's error, the list as it was.
    virtual bool Refresh();
    bool TakePushed(i32) override;
};

}  // namespace ov
