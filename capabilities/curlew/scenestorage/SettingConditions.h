#pragma once
// When Camlet's plain settings may be used: each class's condition, as rows of tests on its siblings'
// values, all of which must hold. Most conditions grant or withdraw Set; the RAW+JPEG transfer status
// is shown or hidden instead, and capture termination grants Start. One body evaluates any row.
#include <span>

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
};

// What the condition governs.
enum class ConditionGate : u8 {
    Set,      // operations bit 4
    Visible,  // visibility bit 0x20 clear while it holds
    Start,    // operations bit 1 of a command
};

inline constexpr std::size_t kMaxClauses = 5;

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

// A setting of one value family whose sibling notices run its row of the table: Set (or its
// visibility) follows the condition; a change is reported as the descriptor's operations event when
// the notice carries the notify flag.
template <class Family>
class COvCamletGuardedSetting : public COvPropertyCap<Family> {
public:
    explicit COvCamletGuardedSetting(const PropertyClassDescriptor& descriptor) : COvPropertyCap<Family>(descriptor) {}

    bool OnIDChanged(u32 capabilityId, u32 notify) override;
};

}  // namespace ov::curlew
