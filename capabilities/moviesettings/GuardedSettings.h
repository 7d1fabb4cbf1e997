#pragma once
// The two bodies the movie recording, shutter and slot settings stand on: a value whose Set follows
// the class's row of refusing conditions (SetRefusals.h), and a list the camera supplies under the
// same rows (a camera list with no entries offers the one value 0).
#include "capabilities/enumerated/CameraListEnum.h"
#include "capabilities/moviesettings/SetRefusals.h"
#include "capabilities/skeleton/AvailabilityRules.h"
#include "framework/capability/CapabilityEvents.h"

namespace ov {

template <class Base>
class COvCapGuardedValue : public Base {
public:
    using Base::Base;

    // A watched sibling recomputes Set; 267 when it changed and the notice's flag is not 0.
    bool OnIDChanged(u32 capabilityId, u32 notify) override {
        if (!this->Links().Watches(capabilityId)) return true;
        if (UpdateSet() && notify != 0) this->FireEvent(kOvCapEvent_AvailabilityChanged, this->CapabilityId());
        return true;
    }

protected:
    // Answers whether the operations changed.
    bool UpdateSet() { return GrantSet(*this, !SetRefused(this->Links(), this->SettableFlag())); }
};

class COvCapGuardedCameraList : public COvCapCameraListEnum {
public:
    using COvCapCameraListEnum::COvCapCameraListEnum;

    // The list, its current and default entry and the raw value from the camera; a camera that lists
    // nothing gives the list {0} at value 0.
    bool RefreshEnumFromDevice() override;

protected:
    bool AlsoRefused() override { return SetRefused(this->Links(), this->SettableFlag()); }
};

}  // namespace ov
