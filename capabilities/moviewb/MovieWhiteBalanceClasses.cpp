// The class rows of the movie white-balance classes: the mode and the automatic type of their own;
// the tunes, the colour adjustment and temperature, the fluorescent type, the preset tunes, names and
// number are the still classes on movie rows, the reset the skeleton's command under the reset rule
// (the protections are generic).
#include "capabilities/PropertyClassFamilies.h"
#include "capabilities/moviewb/MovieWBMode.h"
#include "capabilities/skeleton/COvPropertyCommand.h"
#include "capabilities/whitebalance/WBPresets.h"
#include "capabilities/whitebalance/WBTunes.h"
#include "contracts/CapabilityIds.h"

namespace ov {

std::span<const ClassRow> MovieWhiteBalanceClassRows() {
    static const ClassRow rows[] = {
        OwnClassRow<COvCapMovieWBMode, kOvCapId_MovieWBMode>(),
        OwnClassRow<COvCapMovieWBAutoType, kOvCapId_MovieWBAutoType>(),
        OwnClassRow<COvCapWBFluorescentType, kOvCapId_MovieWBFluorescentType>(),
        OwnClassRow<COvCapWBTune, kOvCapId_MovieWBTuneAuto>(),
        OwnClassRow<COvCapWBTune, kOvCapId_MovieWBTuneIncandescent>(),
        OwnClassRow<COvCapWBTune, kOvCapId_MovieWBTuneNatural>(),
        OwnClassRow<COvCapWBTune, kOvCapId_MovieWBTuneFluorescent>(),
        OwnClassRow<COvCapWBTune, kOvCapId_MovieWBTuneSunny>(),
        OwnClassRow<COvCapWBTune, kOvCapId_MovieWBTuneCloudy>(),
        OwnClassRow<COvCapWBTune, kOvCapId_MovieWBTuneShade>(),
        OwnClassRow<COvCapWBTune, kOvCapId_MovieWBTuneColorAdjust>(),
        OwnClassRow<COvCapWBTuneColorTempEx, kOvCapId_MovieWBTuneColorTempEx>(),
        OwnClassRow<COvCapWBTunePreset, kOvCapId_MovieWBTunePreset1>(),
        OwnClassRow<COvCapWBTunePreset, kOvCapId_MovieWBTunePreset2>(),
        OwnClassRow<COvCapWBTunePreset, kOvCapId_MovieWBTunePreset3>(),
        OwnClassRow<COvCapWBTunePreset, kOvCapId_MovieWBTunePreset4>(),
        OwnClassRow<COvCapWBTunePreset, kOvCapId_MovieWBTunePreset5>(),
        OwnClassRow<COvCapWBTunePreset, kOvCapId_MovieWBTunePreset6>(),
        OwnClassRow<COvCapWBPresetName, kOvCapId_MovieWBPresetName>(),
        OwnClassRow<COvCapWBPresetNumber, kOvCapId_MovieWBPresetNumber>(),
        OwnClassRow<COvPropertyCommand, kOvCapId_MovieResetWBMode>(),
    };
    return rows;
}

}  // namespace ov
