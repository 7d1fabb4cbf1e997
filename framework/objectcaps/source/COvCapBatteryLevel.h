#pragma once
// Class 0x5230, capability 49 of a source: the camera's battery percentage, or -1 while it runs on
// mains power. Read from the camera on every CapGet and when the camera reports a change; a level
// that reaches 0 tells the host (event 6) and fails with the deferred kind 113.
#include "contracts/CapabilityIds.h"
#include "framework/capability/COvCapInteger.h"

namespace ov {

class COvCapBatteryLevel : public COvCapInteger {
public:
    static constexpr i32 kOnMains = -1;

    bool Initialize() override;
    bool ReadFromDevice() override;
    bool WriteToDevice() override { return true; }
    // The device control's change report: the value passed is ignored, the level is read again.
    bool SetValue(i32 ignored) override;

protected:
    ~COvCapBatteryLevel() override;

private:
    IOvRM5DeviceControl* control_ = nullptr;  // not counted: the owner outlives its capabilities
    IOvIDControl* ids_ = nullptr;
};

}  // namespace ov
