/*
 * Decides from a table whether a setting may be used at the moment. A sibling's notice reaches
 * OnIDChanged, which looks up the capability's row, tests its clauses against the siblings'
 * present values and applies the result to the visibility or to Set. All clauses are weighed
 * afresh each time, so the order in which siblings change does not matter. A sibling that the
 * capability does not watch starts no evaluation, so those named in a row have to be watched too.
 */
#include "capabilities/curlew/scenestorage/SettingConditions.h"

#include "contracts/CapabilityIds.h"

namespace ov::curlew {

namespace {

using enum SiblingTest;

constexpr u32 kLiveViewOn = 1;
constexpr u32 kRecording = 1;
constexpr u32 kEffectsMode = 17;
constexpr u32 kManualMode = 3;
constexpr u32 kBulb = 555;
constexpr u32 kMicrophoneManual = 5;
constexpr u32 kSaveToCardAndComputer = 2;
constexpr u32 kLensWithOwnCorrection = 0x100000;
// The mask is 1 + 2 + 4 + 8 = 0xF. Exposure mode 2 tests bit 4 and passes, while mode 17 is bit
// 0x20000 and fails.
constexpr u32 kProgramModes = Values({0, 1, 2, 3});

// One row per capability, as the search stops at the first match. Unused clauses are zero-filled
// and so end a short row; the HDR row uses all five places and ends with the array, so a sixth
// clause would need a larger kMaxClauses.
constexpr SettingCondition kConditions[] = {
    {kOvCapId_BracketingVary, ConditionGate::Set,
     {{kOvCapId_ExposureMode, OneOf, kProgramModes},
      {kOvCapId_InfoDisplayErrStatus, Equal, 0},
      {kOvCapId_MovRecInCardStatus, NotEqual, kRecording},
      {kOvCapId_HDRMode, Equal, 0}}},
    {kOvCapId_AFcPriority, ConditionGate::Set, {{kOvCapId_LiveViewStatus, NotEqual, kLiveViewOn}}},
    {kOvCapId_AFAreaPoint, ConditionGate::Set, {{kOvCapId_LiveViewStatus, NotEqual, kLiveViewOn}}},
    {kOvCapId_AutoDistortion, ConditionGate::Set,
     {{kOvCapId_LensType, BitsSet, kLensWithOwnCorrection}, {kOvCapId_MovRecInCardStatus, Equal, 0}}},
    {kOvCapId_TerminateCapture, ConditionGate::Start,
     {{kOvCapId_ExposureMode, Equal, kManualMode},
      {kOvCapId_ShutterSpeed, Equal, kBulb},
      {kOvCapId_MovRecInCardStatus, Equal, 0}}},
    {kOvCapId_EffectMode, ConditionGate::Set,
     {{kOvCapId_ExposureMode, Equal, kEffectsMode}, {kOvCapId_MovRecInCardStatus, Equal, 0}}},
    {kOvCapId_HDRMode, ConditionGate::Set,
     {{kOvCapId_ExposureMode, OneOf, kProgramModes},
      {kOvCapId_CompressionLevel, OneOf, Values({0, 1, 2})},
      {kOvCapId_EnableBracketing, Equal, 0},
      {kOvCapId_InfoDisplayErrStatus, Equal, 0},
      {kOvCapId_MovRecInCardStatus, NotEqual, kRecording}}},
    {kOvCapId_MovieRecMicrophoneValue, ConditionGate::Set,
     {{kOvCapId_MovRecInCardStatus, NotEqual, kRecording}, {kOvCapId_MovieRecMicrophone, Equal, kMicrophoneManual}}},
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
        // The bound is checked first because shifting a 32-bit number by 32 or more is undefined.
        // A large value, or a negative one turned unsigned, simply fails the test.
        return value < 32 && (clause.operand & (1u << value)) != 0;
    case BitsSet:
        // Other bits are ignored: with operand 0x100000 a value of 0x100003 passes.
        return (value & clause.operand) == clause.operand;
    }
    return false;
}

}  // namespace

const SettingCondition* FindSettingCondition(u16 capabilityId) {
    for (const SettingCondition& row : kConditions) {
        if (row.capabilityId == capabilityId) return &row;
    }
    return nullptr;
}

bool ConditionHolds(const SettingCondition& condition, const PropertyLinks& links) {
    for (const SiblingClause& clause : condition.clauses) {
        if (clause.sibling == 0) break;
        if (!ClauseHolds(clause, static_cast<u32>(links.SiblingValue(clause.sibling)))) return false;
    }
    return true;
}

template <class Family>
bool COvCamletGuardedSetting<Family>::OnIDChanged(u32 capabilityId, u32 notify) {
    const SettingCondition* condition = FindSettingCondition(this->Descriptor().capabilityId);
    if (condition == nullptr || !this->Links().Watches(capabilityId)) return true;
    const bool holds = ConditionHolds(*condition, this->Links());
    // Rows of the other gates fall through to PermitSet, so a Start row needs a class with its own
    // handler, as capture termination has.
    if (condition->gate == ConditionGate::Visible) {
        const u32 before = this->Description().visibility;
        this->SetVisibility(holds ? before & ~kOvCapVisibility_ReadOnlyNow : before | kOvCapVisibility_ReadOnlyNow);
        PropertyChanges changes;
        changes.visibility = this->Description().visibility != before;
        this->SendChangeEvent(changes, notify);
        return true;
    }
    this->PermitSet(holds, notify);
    return true;
}

// The member's body stands in this source file, so each value family used elsewhere must be
// instantiated here; otherwise its OnIDChanged is missing at link time.
template class COvCamletGuardedSetting<COvCapUnsignedInteger>;
template class COvCamletGuardedSetting<COvCapEnumPackedString>;
template class COvCamletGuardedSetting<COvCapRange>;
template class COvCamletGuardedSetting<COvCapBoolean>;

}  // namespace ov::curlew
