#pragma once
// The camera's six manual white-balance presets, once for stills and once for movies: by preset
// number 1 to 6, the capability that protects it and the capability of its fine tune; per set, the
// mode capability that selects a preset (the mode that selects preset n is WBModeOfPreset(n)) and the
// longest name the camera's name request carries.
#include <span>

#include "contracts/CapabilityIds.h"
#include "base/OvTypes.h"

namespace ov {

struct WBPresetRow {
    u32 number;
    u32 protectId;
    u32 tuneId;
};

struct WBPresetSet {
    u32 modeId;
    u32 nameId;
    u32 longestCameraName;  // characters of a preset name the camera may report
    std::span<const WBPresetRow> presets;
};

inline constexpr WBPresetRow kOvWBPresets[] = {
    {1, kOvCapId_WBPresetProtect1, kOvCapId_WBTunePreset1}, {2, kOvCapId_WBPresetProtect2, kOvCapId_WBTunePreset2},
    {3, kOvCapId_WBPresetProtect3, kOvCapId_WBTunePreset3}, {4, kOvCapId_WBPresetProtect4, kOvCapId_WBTunePreset4},
    {5, kOvCapId_WBPresetProtect5, kOvCapId_WBTunePreset5}, {6, kOvCapId_WBPresetProtect6, kOvCapId_WBTunePreset6},
};

inline constexpr WBPresetRow kOvMovieWBPresets[] = {
    {1, kOvCapId_MovieWBPresetProtect1, kOvCapId_MovieWBTunePreset1},
    {2, kOvCapId_MovieWBPresetProtect2, kOvCapId_MovieWBTunePreset2},
    {3, kOvCapId_MovieWBPresetProtect3, kOvCapId_MovieWBTunePreset3},
    {4, kOvCapId_MovieWBPresetProtect4, kOvCapId_MovieWBTunePreset4},
    {5, kOvCapId_MovieWBPresetProtect5, kOvCapId_MovieWBTunePreset5},
    {6, kOvCapId_MovieWBPresetProtect6, kOvCapId_MovieWBTunePreset6},
};

// A still name cell holds up to 255 characters; the movie name request holds 68.
inline constexpr WBPresetSet kOvWBPresetSets[] = {
    {kOvCapId_WBMode, kOvCapId_WBPresetName, 255, kOvWBPresets},
    {kOvCapId_MovieWBMode, kOvCapId_MovieWBPresetName, 68, kOvMovieWBPresets},
};

// The set and row of a preset's tune capability; null for any other id.
struct WBPresetOfTune {
    const WBPresetSet* set;
    const WBPresetRow* row;
};
constexpr WBPresetOfTune FindWBPresetByTune(u32 tuneId) {
    for (const WBPresetSet& set : kOvWBPresetSets) {
        for (const WBPresetRow& row : set.presets) {
            if (row.tuneId == tuneId) return {&set, &row};
        }
    }
    return {nullptr, nullptr};
}

// The set whose names that capability holds; the still set for any other id.
constexpr const WBPresetSet& WBPresetSetOfName(u32 nameId) {
    for (const WBPresetSet& set : kOvWBPresetSets) {
        if (set.nameId == nameId) return set;
    }
    return kOvWBPresetSets[0];
}

}  // namespace ov
