#pragma once
// The camera's six manual white-balance presets: by preset number 1 to 6, the capability that
// protects it and the capability of its fine tune. The mode that selects preset n is WBModeOfPreset(n).
#include <span>

#include "contracts/CapabilityIds.h"
#include "base/OvTypes.h"

namespace ov {

struct WBPresetRow {
    u32 number;
    u32 protectId;
    u32 tuneId;
};

inline constexpr WBPresetRow kOvWBPresets[] = {
    {1, kOvCapId_WBPresetProtect1, kOvCapId_WBTunePreset1}, {2, kOvCapId_WBPresetProtect2, kOvCapId_WBTunePreset2},
    {3, kOvCapId_WBPresetProtect3, kOvCapId_WBTunePreset3}, {4, kOvCapId_WBPresetProtect4, kOvCapId_WBTunePreset4},
    {5, kOvCapId_WBPresetProtect5, kOvCapId_WBTunePreset5}, {6, kOvCapId_WBPresetProtect6, kOvCapId_WBTunePreset6},
};

// The row of a preset's tune capability; null for any other id.
constexpr const WBPresetRow* FindWBPresetByTune(u32 tuneId) {
    for (const WBPresetRow& row : kOvWBPresets) {
        if (row.tuneId == tuneId) return &row;
    }
    return nullptr;
}

}  // namespace ov
