// The class rows of the white-balance classes.
#include "capabilities/PropertyClassFamilies.h"
#include "capabilities/whitebalance/COvCapWBMode.h"
#include "capabilities/whitebalance/WBPresets.h"
#include "capabilities/whitebalance/WBTunes.h"
#include "contracts/CapabilityIds.h"

namespace ov {

// Pairs each still white-balance capability id with the class that serves it. One class may stand
// in several rows: COvCapWBTune serves nine ids, and COvCapWBTunePreset six, finding its preset by
// the id in its descriptor. A preset tune id added here also needs a row in the preset table;
// without one the object finds no preset and withdraws Set at every watched change.
std::span<const ClassRow> WhiteBalanceClassRows() {
    static const ClassRow rows[] = {
        OwnClassRow<COvCapWBMode, kOvCapId_WBMode>(),
        OwnClassRow<COvCapWBTune, kOvCapId_WBTuneAuto>(),
        OwnClassRow<COvCapWBTune, kOvCapId_WBTuneIncandescent>(),
        OwnClassRow<COvCapWBTune, kOvCapId_WBTuneFluorescent>(),
        OwnClassRow<COvCapWBTune, kOvCapId_WBTuneSunny>(),
        OwnClassRow<COvCapWBTune, kOvCapId_WBTuneFlash>(),
        OwnClassRow<COvCapWBTune, kOvCapId_WBTuneShade>(),
        OwnClassRow<COvCapWBTune, kOvCapId_WBTuneCloudy>(),
        OwnClassRow<COvCapWBTune, kOvCapId_WBTuneNatural>(),
        OwnClassRow<COvCapWBTune, kOvCapId_WBTuneColorAdjust>(),
        OwnClassRow<COvCapWBTunePreset, kOvCapId_WBTunePreset1>(),
        OwnClassRow<COvCapWBTunePreset, kOvCapId_WBTunePreset2>(),
        OwnClassRow<COvCapWBTunePreset, kOvCapId_WBTunePreset3>(),
        OwnClassRow<COvCapWBTunePreset, kOvCapId_WBTunePreset4>(),
        OwnClassRow<COvCapWBTunePreset, kOvCapId_WBTunePreset5>(),
        OwnClassRow<COvCapWBTunePreset, kOvCapId_WBTunePreset6>(),
        OwnClassRow<COvCapWBFluorescentType, kOvCapId_WBFluorescentType>(),
        OwnClassRow<COvCapWBPresetName, kOvCapId_WBPresetName>(),
        OwnClassRow<COvCapWBPresetNumber, kOvCapId_WBPresetNumber>(),
        OwnClassRow<COvCapWBTuneColorTempEx, kOvCapId_WBTuneColorTempEx>(),
    };
    // The span does not own the rows; they are static, so it stays valid after the return.
    return rows;
}

}  // namespace ov
