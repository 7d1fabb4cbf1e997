#pragma once
// The camera has one preset white-balance mode; which preset it stands for is a second property, the
// preset number. The mode classes of both modules show each preset as a mode value of their own list;
// a table of number and mode says which. A read asks the number only in the preset mode, a write of a
// preset mode sends its number first.
#include <span>

#include "capabilities/skeleton/PropertyLinks.h"

namespace ov {

struct WBPresetMode {
    i32 number;  // the camera's preset number
    u32 mode;    // the list's mode value for it
};

struct WBPresetModes {
    i32 cameraPresetMode;  // the mode word in which the camera reports a preset
    u32 noPreset;          // the mode a preset number without a row reads as
    std::span<const WBPresetMode> presets;
    WrapperPosition getNumber;
    WrapperPosition setNumber;
};

// The camera's mode as a value of the list. On a failed number read, mode holds the camera's preset
// mode word; on a failed mode read it is left as it was.
bool ReadWBModeWithPreset(COvCapBase& cap, const PropertyLinks& links, const WBPresetModes& table, u32& mode);

// The preset number of a preset mode, then the mode; the first refusal stops.
bool WriteWBModeWithPreset(COvCapBase& cap, const PropertyLinks& links, const WBPresetModes& table, u32 mode);

}  // namespace ov
