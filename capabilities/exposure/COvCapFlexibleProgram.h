#pragma once
// The flexible program (capability 0x8114): the program shift in stops, -5 to 5, stepping by the EV
// interval; settable and available only in program mode with the camera allowing it, no spot white
// balance and no movie live view. The device layer also announces changes of device status bit 0
// through it (the pushed marker below), which the exposure values watch.
#include "capabilities/exposure/StopsRange.h"

namespace ov {

// The pushed value that stands for a change of device status bit 0, not a program shift.
constexpr i32 kOvFlexibleProgram_DeviceStatusMarker = 0x7F000000;

class COvCapFlexibleProgram final : public COvCapStopsRange {
public:
    explicit COvCapFlexibleProgram(const PropertyClassDescriptor& descriptor)
        : COvCapStopsRange(descriptor, true) {}

    // Also takes the camera's set permission.
    bool ReadFromDevice() override;
    bool OnIDChanged(u32 capabilityId, u32 notify) override;
    // A saved shift: the step count from the EV interval, the value clamped, written when Set is
    // allowed, and announced.
    bool Load(const SerializedValueRecord* record, u32 size) override;

    // Device status bit 0, as the status check reports it now.
    bool ReadDeviceFlags();
    // Set and the unavailable bit from the mode, the device status, the camera and the siblings.
    void UpdateAvailability();

protected:
    bool FirstEvaluation() override;
    // The marker re-reads the device status; any other value re-reads the shift.
    bool TakePushed(i32 value) override;

private:
    bool deviceStatus0_ = false;
    u8 settable_ = 1;  // the camera's get/set permission of the last read
    u32 stepsPerStop_ = 3;
};

}  // namespace ov
