/*
 * Carries the lifetime, error reporting, owner lookup and command checks that capabilities build
 * on. Failures are recorded in error_, from which ToleratedStep later reads the kind. The owner is
 * reached through parent_, and description_ supplies both the answers of GetCapInfo and the
 * operation bits that CheckCommand tests.
 */
#include "framework/capability/COvCapBase.h"

#include "contracts/ErrorKinds.h"
#include "framework/capability/TextResources.h"
#include "framework/core/SourceUnits.h"
#include "framework/interfaces/InterfaceIds.h"
#include "framework/object/InterfaceTable.h"

namespace ov {

// Both parts are given the capability's identity, so a reference taken through either one counts
// on this object. The count starts at 0, and the creator must add the first reference.
COvCapBase::COvCapBase() : error_(Identity()), parent_(Identity()) {}

i32 COvCapBase::QueryInterface(u32 iid, void** out) {
    using C = COvCapBase;
    static constexpr InterfaceRow<C> kAnswers[] = {
        {kOvIID_Unknown, Self<IOvCapability>},      {kOvIID_Capability, Self<IOvCapability>},
        {kOvIID_Error, Part<IOvError, &C::error_>}, {kOvIID_Parent, Part<IOvParent, &C::parent_>},
        {kOvIID_Initialize, Self<IOvInitialize>},
    };
    return AnswerFromTable(*this, kAnswers, iid, out);
}

i32 COvCapBase::Release() {
    // The count is copied because refs_ no longer exists after the delete.
    const i32 count = --refs_;
    if (count == 0) delete this;
    return count;
}

bool COvCapBase::GetCapInfo(TARNCapInfoRecord* record) {
    record->capId = description_.capabilityId;
    record->capType = CapType();
    record->visibility = description_.visibility;
    record->operations = description_.operations;
    OvRef<IOvResourceManager> texts = MakeTextResources(error_);
    if (!texts) return false;
    if (!texts->GetString(description_.textId, record->description, sizeof record->description)) {
        // The text object goes away on return, so its error is copied to the capability first. The
        // four fields above are already filled by then.
        error_.CopyFrom(texts.get());
        return false;
    }
    return true;
}

IOvRM5DeviceControl* COvCapBase::LinkDeviceControl() {
    void* out = nullptr;
    if (parent_.QueryParent(kOvIID_RM5DeviceControl, &out) != kOvS_OK || out == nullptr) {
        Fail(kOvErrorKind_Unexpected);
        return nullptr;
    }
    // Gives back the reference the query took, so the caller gets a borrowed pointer and must not
    // release it.
    parent_.ReleaseParent();
    return static_cast<IOvRM5DeviceControl*>(out);
}

IOvIDControl* COvCapBase::QueryOwnerIds() {
    IOvIDControl* ids = QueryParentAs<IOvIDControl>(&parent_, kOvIID_IDControl);
    if (ids == nullptr) Fail(kOvErrorKind_Unexpected);
    return ids;
}

OvRef<IOvCapabilityManager> COvCapBase::QueryOwnerManager() {
    OvRef<IOvCapabilityManager> manager(QueryParentAs<IOvCapabilityManager>(&parent_, kOvIID_CapabilityManager));
    if (!manager) Fail(kOvErrorKind_Unexpected);
    return manager;
}

u32 COvCapBase::Fail(u32 kind) {
    error_.Set(kind, OV_LOC(kOvUnit_ValueCaps));
    return kOvStep_Failed;
}

bool COvCapBase::CheckCommand(CapCommandRules rules, u32 command, u32 dataType, TARNData data, bool dataTypeFirst) {
    // With this early test a wrong data type is reported as kind 2 even when the command is
    // unknown too; without it the unknown command wins with kind 1.
    if (dataTypeFirst) {
        u32 all = 0;
        for (const CapCommandRule& rule : rules) all |= rule.dataTypes;
        // The comma drops the step code of Fail, so the answer is a plain false.
        if ((all & DataTypeBit(dataType)) == 0) return Fail(kOvErrorKind_WrongDataType), false;
    }
    const CapCommandRule* found = nullptr;
    for (const CapCommandRule& rule : rules) {
        // The first rule for a command decides; a later row for the same command would have no
        // effect.
        if (rule.command == command) {
            found = &rule;
            break;
        }
    }
    if (found == nullptr) return Fail(kOvErrorKind_NotPermitted), false;
    // A command the class handles is still refused when this capability's description lacks its
    // operation bit, which SetOperations can change between calls.
    if ((description_.operations & OperationBitOf(command)) == 0) return Fail(kOvErrorKind_NotPermitted), false;
    if ((found->dataTypes & DataTypeBit(dataType)) == 0) return Fail(kOvErrorKind_WrongDataType), false;
    // Comes last, so a null pointer is reported only for a command and data type that are
    // otherwise accepted.
    if (IsPointerDataType(dataType) && data == 0) return Fail(kOvErrorKind_BadValue), false;
    return true;
}

}  // namespace ov
