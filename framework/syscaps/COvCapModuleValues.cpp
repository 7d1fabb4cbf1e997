/*
 * Gives the fixed-value capabilities their table row as description and, where they have one,
 * their constant, once Initialize runs.
 */
#include "framework/syscaps/COvCapModuleValues.h"

namespace ov {

namespace {
CapabilityDescription DescriptionOf(const SystemCapSpec& spec) {
    return {spec.capabilityId, kOvCapVisible, spec.operations, spec.textId};
}
}  // namespace

bool COvCapName::Initialize() {
    SetDescription(DescriptionOf(kSpecName));
    return true;
}

bool COvCapModuleName::Initialize() {
    SetDescription(DescriptionOf(kSpecModuleName));
    // Unlike the other two, this Initialize can fail: its answer is SetValue's.
    return SetValue(name_);
}

bool COvCapFixedUnsigned::Initialize() {
    SetDescription(DescriptionOf(spec_));
    SetCurrent(value_);
    SetDefault(value_);
    return true;
}

}  // namespace ov
