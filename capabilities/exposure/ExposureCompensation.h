#pragma once
// The exposure compensation (capability 0x8115), -5 to 5 stops stepping by the EV interval, not
// settable in the modes 5 and 13 or while spot white balance measures; and the exposure indicator
// (0x810B), read only, which the camera may hide (its exposure-status flag).
#include "capabilities/exposure/StopsRange.h"

namespace ov {

class COvCapExposureComp final : public COvCapStopsRange {
public:
    explicit COvCapExposureComp(const PropertyClassDescriptor& descriptor) : COvCapStopsRange(descriptor, false) {}

    bool OnIDChanged(u32 capabilityId, u32 notify) override;

protected:
    bool FirstEvaluation() override;
    // The camera's sixths: stored and announced when they changed; no event of its own.
    bool TakePushed(i32 value) override;
};

// The camera's flag of the exposure indicator: hidden (the unavailable bit) while it is not 0, a
// change reported at once (event 4); a refused read is recorded and leaves the indicator as it was.
void ApplyExposureStatusFlag(COvValueCap& cap, PropertyLinks& links);

// Both modules' exposure indicator; what it shows of the camera's stops is the module's (Camlet's
// shows 0 outside the setting modes).
class COvCapExposureStatus : public COvPropertyCap<COvCapFloat> {
public:
    explicit COvCapExposureStatus(const PropertyClassDescriptor& descriptor) : COvPropertyCap(descriptor) {}

    // The indicator in stops and, as far as the camera answers, whether it is shown; a change of
    // that is reported at once (event 4).
    bool ReadFromDevice() override;
    bool WriteToDevice() override { return true; }

protected:
    bool FirstEvaluation() override;
    // Reads again; event 6 when the indicator moved.
    bool TakePushed(i32 value) override;
    // The indicator for the camera's stops.
    virtual double Shown(double stops) { return stops; }
};

}  // namespace ov
