/*
 * Translates between one mode value per preset and the camera's pair of preset mode and preset
 * number, with a second device call only where a preset is involved.
 */
#include "capabilities/whitebalance/WBPresetModes.h"

namespace ov {

bool ReadWBModeWithPreset(COvCapBase& cap, const PropertyLinks& links, const WBPresetModes& table, u32& mode) {
    DeviceValueRecord record = links.Request();
    if (!links.CallDevice(cap, links.Descriptor().getSlot, record)) return false;
    if (record.value.current != table.cameraPresetMode) {
        mode = static_cast<u32>(record.value.current);
        return true;
    }
    mode = static_cast<u32>(table.cameraPresetMode);
    DeviceValueRecord number = links.Request();
    if (!links.CallDevice(cap, table.getNumber, number)) return false;
    // The fallback goes in first and a matching row replaces it: with rows 1 to 6, number 3 gives
    // that row's mode, number 9 stays noPreset.
    mode = table.noPreset;
    for (const WBPresetMode& preset : table.presets) {
        if (preset.number == number.value.current) mode = preset.mode;
    }
    return true;
}

bool WriteWBModeWithPreset(COvCapBase& cap, const PropertyLinks& links, const WBPresetModes& table, u32 mode) {
    for (const WBPresetMode& preset : table.presets) {
        if (preset.mode != mode) continue;
        DeviceValueRecord number = links.Request();
        number.value.current = preset.number;
        // Going on after a refusal would switch the mode with the old preset number still in
        // effect.
        if (!links.CallDevice(cap, table.setNumber, number)) return false;
    }
    DeviceValueRecord record = links.Request();
    record.value.current = static_cast<i32>(mode);
    return links.CallDevice(cap, links.Descriptor().setSlot, record);
}

}  // namespace ov
