/*
 * Decides whether Set is refused by fetching a class's conditions as a bit mask and testing its
 * bits one by one against the present state. SetRefused drives this: SetRefusalsOf finds the mask
 * and Holds answers for a single bit. No answer is kept here, so callers must ask again after a
 * sibling or the settable flag changes.
 */
#include "capabilities/moviesettings/SetRefusals.h"

#include "capabilities/skeleton/CameraStateBits.h"
#include "contracts/CapabilityIds.h"

namespace ov {

namespace {

using namespace set_refusal;

struct RefusalRow {
    u32 capabilityId;
    u32 refusals;
};

// The lookup stops at the first match, so a second row for an id would have no effect. A sibling
// used by a condition must also be one the class watches, since OnIDChanged ignores notices from
// others.
constexpr RefusalRow kRows[] = {
    {kOvCapId_MovieActive_Tonalift, Recording | SpotWB | ReadOnlyMode | LogOutput | NotSettable},
    {kOvCapId_MovieNoiseReductionHighISO, Recording | SpotWB | LogOutput | NotSettable},
    {kOvCapId_MovieCCDDataMode, Recording | SpotWB | ScreenSize15To19 | ScreenSize22Or23 | LensFlag1000},
    {kOvCapId_MovieMeteringMode, Recording | SpotWB | Mode5Or13 | ExposureLock},
    {kOvCapId_MovieAttenuator, RecordingWithMic4 | SpotWB | ScreenSize15To17},
    {kOvCapId_MovieFileType, Recording | SpotWB | NotSettable},
    {kOvCapId_ElectronicFrontCurtainShutterEx, Recording | SpotWB | ReadOnlyMode | PhotoShooting},
    {kOvCapId_ElectronicSG, Recording | SpotWB | ScreenSize15To19 | ScreenSize22Or23},
    {kOvCapId_ExternalRecordingControl, Recording | SpotWB | NotSettable},
    {kOvCapId_FlickerReductionSetting, Recording | SpotWB | DelayNot3 | HdrOn | PhotoShooting},
    {kOvCapId_PrimarySlot, Recording | SpotWB | HdrOn},
};

// The model-mask bits of the cameras whose screen sizes 22 and 23 take these settings away.
constexpr u32 kModelsWithoutSize22Or23 = 0x3;

// Expects exactly one bit; a combined mask matches no case and counts as not holding.
bool Holds(u32 refusal, PropertyLinks& links, u8 settableFlag) {
    const auto value = [&](u32 id) { return links.SiblingValue(id); };
    const i32 screen = value(kOvCapId_MovieScreenSize);
    const bool recording = value(kOvCapId_MovRecInCardStatus) == 1;
    COvReadOnlyType2* watcher = links.Watcher();
    switch (refusal) {
    case Recording:
        return recording;
    case SpotWB:
        return value(kOvCapId_SpotWBMode) == 1;
    case ReadOnlyMode:
        // Without a watcher the exposure mode gives no reason to refuse.
        return watcher != nullptr && watcher->IsReadOnlyMode();
    case LogOutput:
        return value(kOvCapId_MovieLogOutput) == 1;
    case NotSettable:
        return settableFlag != 1;
    case ScreenSize15To19:
        return screen >= 15 && screen <= 19;
    case ScreenSize22Or23:
        // Both the model and the size must match: with model mask 0x4, size 22 does not refuse;
        // with 0x1 it does.
        return (links.ModelMask() & kModelsWithoutSize22Or23) != 0 && (screen == 22 || screen == 23);
    case ScreenSize15To17:
        return screen >= 15 && screen <= 17;
    case LensFlag1000:
        return (static_cast<u32>(value(kOvCapId_LensType)) & kOvLensType_Flag1000) != 0;
    case Mode5Or13:
        return watcher != nullptr && watcher->IsMode5Or13();
    case ExposureLock:
        return value(kOvCapId_LockExposure) != 0;
    case RecordingWithMic4:
        return recording && value(kOvCapId_MovieRecMicrophone) == 4;
    case PhotoShooting:
        return value(kOvCapId_LiveViewPhotoShootingMode) == 1;
    case DelayNot3:
        return value(kOvCapId_ExposureDelayEx) != 3;
    case HdrOn:
        return value(kOvCapId_HDRMode) != 0;
    default:
        return false;
    }
}

}  // namespace

u32 SetRefusalsOf(u32 capabilityId) {
    for (const RefusalRow& row : kRows) {
        if (row.capabilityId == capabilityId) return row.refusals;
    }
    return 0;
}

bool SetRefused(PropertyLinks& links, u8 settableFlag) {
    const u32 refusals = SetRefusalsOf(links.Descriptor().capabilityId);
    // Climbs from the lowest bit until it passes the highest one in the mask. The primary slot's
    // row is 0x4003, so bits 0x1, 0x2 and 0x4000 reach Holds and the loop ends at 0x8000. The test
    // for 0 matters once bit 31 is used: the next shift gives 0, which would never exceed the
    // mask.
    for (u32 bit = 1; bit != 0 && bit <= refusals; bit <<= 1) {
        if ((refusals & bit) != 0 && Holds(bit, links, settableFlag)) return true;
    }
    return false;
}

}  // namespace ov
