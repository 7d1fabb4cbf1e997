#pragma once
// When Camlet's settings may be used: each class's condition, a row of tests on its siblings' values,
// all of which must hold. Most conditions grant or withdraw Set (the picture size also shows itself
// unavailable); the RAW+JPEG transfer status is shown or hidden instead, and capture termination
// grants Start. One body evaluates any row; a notice of a sibling the row reads evaluates it again.
// A class whose only behaviour of its own is its condition is COvCamletGatedSetting on its family.
#include <initializer_list>

#include "capabilities/skeleton/COvPropertyCap.h"

namespace ov::curlew {

enum class SiblingTest : u8 {
    Equal,     // the value is the operand
    NotEqual,  // the value is not the operand
    OneOf,     // the value is one of 0 to 31 whose bits the operand sets
    BitsSet,   // every bit of the operand is set in the value
};

struct SiblingClause {
    u16 sibling = 0;  // 0 ends the row
    SiblingTest test = SiblingTest::Equal;
    u32 operand = 0;
    u16 whenSibling = 0;  // not 0: the clause holds while that sibling's value is not whenValue
    u32 whenValue = 0;
};

// What the condition governs.
enum class ConditionGate : u8 {
    Set,             // operations bit 4
    SetAndShown,     // operations bit 4, and visibility bit 0x20 set while it is withdrawn
    Visible,         // visibility bit 0x20 clear while it holds
    Start,           // operations bit 1 of a command
};

inline constexpr std::size_t kMaxClauses = 5;

// The ISO-auto slowest shutter time at which the camera chooses the time itself.
inline constexpr i32 kISOAutoShutterTimeAuto = 32;
// The compression level of RAW alone.
inline constexpr i32 kRawCompressionLevel = 4;

struct SettingCondition {
    u16 capabilityId;
    ConditionGate gate;
    SiblingClause clauses[kMaxClauses];
};

// The set of small values a OneOf clause accepts.
constexpr u32 Values(std::initializer_list<u32> values) {
    u32 mask = 0;
    for (u32 v : values) mask |= 1u << v;
    return mask;
}

// The row of a capability; null for one without.
const SettingCondition* FindSettingCondition(u16 capabilityId);
// Whether every clause of the row holds for the siblings' present values.
bool ConditionHolds(const SettingCondition& condition, const PropertyLinks& links);
// Whether a change of that capability can change the row's answer (a clause reads it).
bool ConditionWatches(const SettingCondition& condition, u32 capabilityId);

// A setting on Base whose sibling notices run its row: Set (or its visibility) follows the condition;
// a change is reported as the descriptor's operations event when the notice carries the notify flag.
template <class Base>
class COvCamletGated : public Base {
public:
    using Base::Base;

    bool OnIDChanged(u32 capabilityId, u32 notify) override {
        const SettingCondition* condition = FindSettingCondition(this->Descriptor().capabilityId);
        if (condition == nullptr || !ConditionWatches(*condition, capabilityId)) return true;
        const bool holds = ConditionHolds(*condition, this->Links());
        if (condition->gate == ConditionGate::Visible) {
            const u32 before = this->Description().visibility;
            this->SetVisibility(holds ? before & ~kOvCapVisibility_ReadOnlyNow : before | kOvCapVisibility_ReadOnlyNow);
            PropertyChanges changes;
            changes.visibility = this->Description().visibility != before;
            this->SendChangeEvent(changes, notify);
            return true;
        }
        this->PermitSet(holds, notify, condition->gate == ConditionGate::SetAndShown);
        return true;
    }
};

template <class Family>
using COvCamletGatedSetting = COvCamletGated<COvPropertyCap<Family>>;

}  // namespace ov::curlew
