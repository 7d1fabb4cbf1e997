#pragma once
// The white-balance mode (capability 0x8118): a fixed list of fifteen modes, in which the camera's one
// preset mode, together with its preset number 1 to 6, shows as six modes "Preset 1" to "Preset 6"
// (values 7 to 12). Set under the white-balance rule. The preset number's get and set wrappers are the
// descriptor's first two extra calls, so the movie mode reads and writes its own the same way.
#include "capabilities/skeleton/COvPropertyCap.h"
#include "capabilities/whitebalance/WBPresetModes.h"

namespace ov {

// The mode value of preset 1 to 6; also the value in which the device control reports the camera's
// preset mode before its number is known.
constexpr u32 kOvWBMode_Preset1 = 7;
constexpr u32 kOvWBPresetCount = 6;
constexpr u32 WBModeOfPreset(u32 preset) { return kOvWBMode_Preset1 + preset - 1; }
constexpr bool IsWBPresetMode(u32 mode) { return mode >= kOvWBMode_Preset1 && mode < kOvWBMode_Preset1 + kOvWBPresetCount; }

class COvCapWBMode : public COvPropertyCap<COvCapEnumPackedString> {
public:
    explicit COvCapWBMode(const PropertyClassDescriptor& descriptor);

    // The mode, and in the preset mode the preset number: 1 to 6 select a preset, any other number
    // reads as Auto.
    bool ReadFromDevice() override;
    // A preset writes its number first, then the mode.
    bool WriteToDevice() override;

protected:
    // The mode value last read or written.
    u32 LastMode() const { return raw_; }
    void SetLastMode(u32 mode) { raw_ = mode; }

    // The camera reported a new mode or preset number: read both again, tell the observers of a
    // change (no event).
    bool TakePushed(i32 value) override;

private:
    WBPresetModes presets_;
    u32 raw_ = 0;  // the mode value last read or written
};

}  // namespace ov
