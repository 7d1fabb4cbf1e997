#pragma once
// When Camlet's sensitivity and white-balance settings may be set: each class's row of conditions,
// all of which must hold, read from the siblings it links; one body evaluates any row and knows which
// sibling changes can change its answer. A class whose only behaviour of its own is that condition is
// COvCamletGatedSetting on its family.
#include "capabilities/skeleton/COvPropertyCap.h"
#include "contracts/CapabilityIds.h"

namespace ov::curlew {

enum SetCondition : u32 {
    kSetInManualExposure = 1u << 0,   // the exposure mode is 0 to 3
    kSetInSceneExposure = 1u << 1,    // the exposure mode is 14 (scene)
    kSetUnlessRecording = 1u << 2,    // MovRecInCardStatus is not 1
    kSetWhileNotRecording = 1u << 3,  // MovRecInCardStatus is 0
    kSetWithIsoControl = 1u << 4,     // IsoControl is true
    kSetWithAutoShutterTime = 1u << 5,  // ISOAutoShutterTime is 32, its automatic value
    kSetWithoutDisplayError = 1u << 6,  // InfoDisplayErrStatus is false
};

struct SetConditionRow {
    u16 capabilityId;
    u32 conditions;
};

inline constexpr i32 kExposureModeScene = 14;
inline constexpr i32 kISOAutoShutterTimeAuto = 32;

// The classes' rows (the sensitivity and the white-balance mode add conditions of their own).
inline constexpr SetConditionRow kSetConditionRows[] = {
    {kOvCapId_ISOAutoHiLimit, kSetInManualExposure | kSetWithIsoControl | kSetUnlessRecording},
    {kOvCapId_ISOAutoShutterTime, kSetInManualExposure | kSetWithIsoControl | kSetUnlessRecording},
    {kOvCapId_ISOAutoShutterTimeAutoValue,
     kSetInManualExposure | kSetWithIsoControl | kSetWithAutoShutterTime | kSetWhileNotRecording},
    {kOvCapId_WBMode, kSetInManualExposure | kSetWithoutDisplayError | kSetUnlessRecording},
    {kOvCapId_WBTuneAuto, kSetInManualExposure | kSetUnlessRecording},
    {kOvCapId_WBTuneIncandescent, kSetInManualExposure | kSetUnlessRecording},
    {kOvCapId_WBTuneFluorescent, kSetInManualExposure | kSetUnlessRecording},
    {kOvCapId_WBTuneSunny, kSetInManualExposure | kSetUnlessRecording},
    {kOvCapId_WBTuneFlash, kSetInManualExposure | kSetUnlessRecording},
    {kOvCapId_WBTuneShade, kSetInManualExposure | kSetUnlessRecording},
    {kOvCapId_WBTuneCloudy, kSetInManualExposure | kSetUnlessRecording},
    {kOvCapId_SceneMode, kSetInSceneExposure | kSetWhileNotRecording},
    {kOvCapId_WBFluorescentType, kSetInManualExposure | kSetUnlessRecording},
    {kOvCapId_WBPresetData, kSetUnlessRecording},
};

constexpr u32 SetConditionsOf(u32 capabilityId) {
    for (const SetConditionRow& row : kSetConditionRows) {
        if (row.capabilityId == capabilityId) return row.conditions;
    }
    return 0;
}

// True when a change of that capability can change the answer of the conditions.
constexpr bool SetConditionsWatch(u32 conditions, u32 capabilityId) {
    switch (capabilityId) {
    case kOvCapId_ExposureMode:
        return (conditions & (kSetInManualExposure | kSetInSceneExposure)) != 0;
    case kOvCapId_MovRecInCardStatus:
        return (conditions & (kSetUnlessRecording | kSetWhileNotRecording)) != 0;
    case kOvCapId_IsoControl:
        return (conditions & kSetWithIsoControl) != 0;
    case kOvCapId_ISOAutoShutterTime:
        return (conditions & kSetWithAutoShutterTime) != 0;
    case kOvCapId_InfoDisplayErrStatus:
        return (conditions & kSetWithoutDisplayError) != 0;
    default:
        return false;
    }
}

// Whether every condition holds for the siblings' present values (the mode taken as unsigned).
inline bool SetConditionsHold(u32 conditions, const PropertyLinks& links) {
    const i32 mode = links.SiblingValue(kOvCapId_ExposureMode);
    const i32 recording = links.SiblingValue(kOvCapId_MovRecInCardStatus);
    if ((conditions & kSetInManualExposure) != 0 && static_cast<u32>(mode) > 3) return false;
    if ((conditions & kSetInSceneExposure) != 0 && mode != kExposureModeScene) return false;
    if ((conditions & kSetUnlessRecording) != 0 && recording == 1) return false;
    if ((conditions & kSetWhileNotRecording) != 0 && recording != 0) return false;
    if ((conditions & kSetWithIsoControl) != 0 && links.SiblingValue(kOvCapId_IsoControl) == 0) return false;
    if ((conditions & kSetWithAutoShutterTime) != 0 &&
        links.SiblingValue(kOvCapId_ISOAutoShutterTime) != kISOAutoShutterTimeAuto)
        return false;
    if ((conditions & kSetWithoutDisplayError) != 0 && links.SiblingValue(kOvCapId_InfoDisplayErrStatus) != 0)
        return false;
    return true;
}

// A setting whose reads, writes and pushed values are the skeleton's and whose Set follows its row:
// a notice of a sibling the row reads re-evaluates it; a change of the operations is event 267 when
// notify is not 0.
template <class Family>
class COvCamletGatedSetting : public COvPropertyCap<Family> {
public:
    explicit COvCamletGatedSetting(const PropertyClassDescriptor& descriptor)
        : COvPropertyCap<Family>(descriptor), conditions_(SetConditionsOf(descriptor.capabilityId)) {}

    bool OnIDChanged(u32 capabilityId, u32 notify) override {
        if (!SetConditionsWatch(conditions_, capabilityId)) return true;
        this->PermitSet(SetConditionsHold(conditions_, this->Links()), notify);
        return true;
    }

private:
    u32 conditions_;
};

}  // namespace ov::curlew
