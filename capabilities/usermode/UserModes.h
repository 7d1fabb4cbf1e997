#pragma once
// The user modes (capabilities 0x8307, 0x8308, 0x850D): the exposure mode the camera keeps for its
// user setting 1, 2 or 3. The camera tells only the setting the mode dial is on, so each reads while
// the exposure mode is its own (15, 16, 18) and keeps its last value (19 at first) otherwise. A
// change reaches every observer, among them the mode watchers of the classes whose Set depends on
// the effective exposure mode. Read only.
#include "capabilities/skeleton/COvPropertyCap.h"

namespace ov {

class COvCapUserMode final : public COvPropertyCap<COvCapUnsignedInteger> {
public:
    explicit COvCapUserMode(const PropertyClassDescriptor& descriptor);

    bool ReadFromDevice() override;
    bool WriteToDevice() override { return true; }  // never reached: no Set
    // A change of the exposure mode re-reads the camera when it turns to this setting.
    bool OnIDChanged(u32 capabilityId, u32 notify) override;

protected:
    // The camera reported a change of the user mode: read again in this setting, event 6 on change.
    bool TakePushed(i32 value) override;

private:
    bool InOwnSetting() { return Links().SiblingValue(kOvCapId_ExposureMode) == ownMode_; }

    i32 ownMode_;
};

using COvCapUserMode1 = COvCapUserMode;
using COvCapUserMode2 = COvCapUserMode;
using COvCapUserMode3 = COvCapUserMode;

}  // namespace ov
