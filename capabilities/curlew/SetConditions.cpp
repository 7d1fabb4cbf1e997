/*
 * Decides from the present values of sibling capabilities whether a Camlet setting may be used. A
 * constant table gives a capability its gate and its clauses, and three functions serve it: one
 * finds the row, one tells whether a notice concerns it, one tests the clauses. COvCamletGated
 * calls them in that order, so a notice about a sibling the row does not read ends before any
 * value is fetched. The gate is not interpreted here; the caller applies the answer to Set or to
 * visibility.
 */
#include "capabilities/curlew/SetConditions.h"

#include "contracts/CapabilityIds.h"

namespace ov::curlew {

namespace {

using enum SiblingTest;

constexpr u32 kLiveViewOn = 1;
constexpr u32 kRecording = 1;
constexpr u32 kManualMode = 3;
constexpr u32 kSceneMode = 14;
constexpr u32 kEffectsMode = 17;
constexpr u32 kBulb = 555;
constexpr u32 kMicrophoneManual = 5;
constexpr u32 kSaveToCardAndComputer = 2;
constexpr u32 kLensWithOwnCorrection = 0x100000;
// Bits 0 to 3 set, so the mask is 15; mode 14 or 17 fails it.
constexpr u32 kProgramModes = Values({0, 1, 2, 3});

// Clauses many rows share.
constexpr SiblingClause kInProgramMode{kOvCapId_ExposureMode, OneOf, kProgramModes};
constexpr SiblingClause kUnlessRecording{kOvCapId_MovRecInCardStatus, NotEqual, kRecording};
// Stricter than kUnlessRecording: a status of 2 passes NotEqual 1 but fails Equal 0, so swapping
// the two changes a row's answer.
constexpr SiblingClause kWhileNotRecording{kOvCapId_MovRecInCardStatus, Equal, 0};
constexpr SiblingClause kWithoutDisplayError{kOvCapId_InfoDisplayErrStatus, Equal, 0};
constexpr SiblingClause kWithIsoControl{kOvCapId_IsoControl, NotEqual, 0};
// Any status other than 1 counts as live view being off, 2 included.
constexpr SiblingClause kWithoutLiveView{kOvCapId_LiveViewStatus, NotEqual, kLiveViewOn};
// Effect mode 0 of the effects exposure mode takes the noise reductions away.
constexpr SiblingClause kUnlessEffectModeZero{kOvCapId_EffectMode, NotEqual, 0, kOvCapId_ExposureMode, kEffectsMode};

constexpr SettingCondition Tune(u16 capabilityId) {
    return {capabilityId, ConditionGate::Set, {kInProgramMode, kUnlessRecording}};
}

// Clauses left out of a row keep sibling 0, which ends it. HDRMode fills all five places, so its
// row ends with the array instead; a sixth clause needs a larger kMaxClauses.
constexpr SettingCondition kConditions[] = {
    // sensitivity and white balance
    {kOvCapId_ISOAutoHiLimit, ConditionGate::Set, {kInProgramMode, kWithIsoControl, kUnlessRecording}},
    {kOvCapId_ISOAutoShutterTime, ConditionGate::Set, {kInProgramMode, kWithIsoControl, kUnlessRecording}},
    {kOvCapId_ISOAutoShutterTimeAutoValue, ConditionGate::Set,
     {kInProgramMode, kWithIsoControl, {kOvCapId_ISOAutoShutterTime, Equal, static_cast<u32>(kISOAutoShutterTimeAuto)},
      kWhileNotRecording}},
    {kOvCapId_WBMode, ConditionGate::Set, {kInProgramMode, kWithoutDisplayError, kUnlessRecording}},
    Tune(kOvCapId_WBTuneAuto),
    Tune(kOvCapId_WBTuneIncandescent),
    Tune(kOvCapId_WBTuneFluorescent),
    Tune(kOvCapId_WBTuneSunny),
    Tune(kOvCapId_WBTuneFlash),
    Tune(kOvCapId_WBTuneShade),
    Tune(kOvCapId_WBTuneCloudy),
    Tune(kOvCapId_WBFluorescentType),
    {kOvCapId_SceneMode, ConditionGate::Set, {{kOvCapId_ExposureMode, Equal, kSceneMode}, kWhileNotRecording}},
    {kOvCapId_WBPresetData, ConditionGate::Set, {kUnlessRecording}},
    // picture and camera settings
    {kOvCapId_ImageSize, ConditionGate::SetAndShown,
     {{kOvCapId_CompressionLevel, NotEqual, kRawCompressionLevel}, kUnlessRecording, kWithoutDisplayError}},
    {kOvCapId_NoiseReduction, ConditionGate::Set, {kUnlessEffectModeZero, kUnlessRecording}},
    {kOvCapId_NoiseReductionHighISO, ConditionGate::Set, {kUnlessEffectModeZero, kUnlessRecording}},
    {kOvCapId_IsoControl, ConditionGate::Set, {kInProgramMode, kUnlessRecording}},
    {kOvCapId_Active_Tonalift, ConditionGate::Set, {kInProgramMode, kWithoutDisplayError, kUnlessRecording}},
    {kOvCapId_LockCamera, ConditionGate::Set, {kWithoutLiveView}},
    {kOvCapId_Imagetone, ConditionGate::Set, {kInProgramMode, kWithoutDisplayError, kUnlessRecording}},
    // scene and storage settings
    {kOvCapId_BracketingVary, ConditionGate::Set,
     {kInProgramMode, kWithoutDisplayError, kUnlessRecording, {kOvCapId_HDRMode, Equal, 0}}},
    {kOvCapId_AFcPriority, ConditionGate::Set, {kWithoutLiveView}},
    {kOvCapId_AFAreaPoint, ConditionGate::Set, {kWithoutLiveView}},
    {kOvCapId_AutoDistortion, ConditionGate::Set,
     {{kOvCapId_LensType, BitsSet, kLensWithOwnCorrection}, kWhileNotRecording}},
    {kOvCapId_TerminateCapture, ConditionGate::Start,
     {{kOvCapId_ExposureMode, Equal, kManualMode}, {kOvCapId_ShutterSpeed, Equal, kBulb}, kWhileNotRecording}},
    {kOvCapId_EffectMode, ConditionGate::Set, {{kOvCapId_ExposureMode, Equal, kEffectsMode}, kWhileNotRecording}},
    {kOvCapId_HDRMode, ConditionGate::Set,
     {kInProgramMode,
      {kOvCapId_CompressionLevel, OneOf, Values({0, 1, 2})},
      {kOvCapId_EnableBracketing, Equal, 0},
      kWithoutDisplayError,
      kUnlessRecording}},
    {kOvCapId_MovieRecMicrophoneValue, ConditionGate::Set,
     {kUnlessRecording, {kOvCapId_MovieRecMicrophone, Equal, kMicrophoneManual}}},
    {kOvCapId_RawJpegTransferStatus, ConditionGate::Visible,
     {{kOvCapId_SaveMedia, Equal, kSaveToCardAndComputer}, {kOvCapId_CompressionLevel, OneOf, Values({5, 6, 7})}}},
};

bool ClauseHolds(const SiblingClause& clause, u32 value) {
    switch (clause.test) {
    case Equal:
        return value == clause.operand;
    case NotEqual:
        return value != clause.operand;
    case OneOf:
        // The limit comes first because shifting a 32-bit value by 32 or more is undefined. With
        // Values({5, 6, 7}), which is 224, value 6 tests bit 64 and passes, while 4 tests bit 16
        // and fails.
        return value < 32 && (clause.operand & (1u << value)) != 0;
    case BitsSet:
        return (value & clause.operand) == clause.operand;
    }
    return false;
}

}  // namespace

// The first match wins, so a second row for the same capability would never be reached.
const SettingCondition* FindSettingCondition(u16 capabilityId) {
    for (const SettingCondition& row : kConditions) {
        if (row.capabilityId == capabilityId) return &row;
    }
    return nullptr;
}

// The clauses are joined by AND, and the first that fails decides. A clause with a whenSibling is
// skipped unless that sibling has whenValue: for noise reduction, exposure mode 3 skips the
// effect-mode test, while mode 17 with effect mode 0 makes the row fail.
bool ConditionHolds(const SettingCondition& condition, const PropertyLinks& links) {
    const auto value = [&](u16 sibling) { return static_cast<u32>(links.SiblingValue(sibling)); };
    for (const SiblingClause& clause : condition.clauses) {
        if (clause.sibling == 0) break;
        if (clause.whenSibling != 0 && value(clause.whenSibling) != clause.whenValue) continue;
        if (!ClauseHolds(clause, value(clause.sibling))) return false;
    }
    return true;
}

// The whenSibling counts as well, since its change can switch a clause on or off: noise reduction
// must be evaluated again when the exposure mode changes, not just when the effect mode does.
bool ConditionWatches(const SettingCondition& condition, u32 capabilityId) {
    for (const SiblingClause& clause : condition.clauses) {
        if (clause.sibling == 0) break;
        if (clause.sibling == capabilityId || clause.whenSibling == capabilityId) return true;
    }
    return false;
}

}  // namespace ov::curlew
