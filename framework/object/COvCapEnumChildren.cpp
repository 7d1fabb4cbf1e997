/*
 * Runs the whole enumeration inside Operation: it reaches both managers through the parent link,
 * checks that an event procedure is installed, lets the child manager enumerate and then fires the
 * events. SetParent must have run first, or the first lookup fails. Errors stay in the embedded
 * carrier, from which the command queue copies them.
 */
#include "framework/object/COvCapEnumChildren.h"

#include <vector>

#include "contracts/CapabilityIds.h"
#include "contracts/ErrorKinds.h"
#include "framework/core/SourceUnits.h"
#include "framework/interfaces/IOvCapabilityManager.h"
#include "framework/interfaces/IOvChildManager.h"
#include "framework/interfaces/IOvEventProc.h"
#include "framework/interfaces/InterfaceIds.h"
#include "framework/object/InterfaceTable.h"

namespace ov {

i32 COvCapEnumChildren::QueryInterface(u32 iid, void** out) {
    using C = COvCapEnumChildren;
    static constexpr InterfaceRow<C> kAnswers[] = {
        {kOvIID_Unknown, Self<IOvCapability>},
        {kOvIID_Capability, Self<IOvCapability>},
        {kOvIID_Error, Part<IOvError, &C::error_>},
        {kOvIID_Parent, Part<IOvParent, &C::parent_>},
    };
    return AnswerFromTable(*this, kAnswers, iid, out);
}

i32 COvCapEnumChildren::Release() {
    // The new count is kept in a local because refs_ is gone after the delete.
    const i32 left = --refs_;
    if (left == 0) delete this;
    return left;
}

u32 COvCapEnumChildren::Fail(u32 kind, u32 location) {
    error_.Set(kind, location, 0);
    done_ = false;
    return kOvStep_Failed;
}

u32 COvCapEnumChildren::Operation(u32, u32, TARNData, OvTask*) {
    done_ = true;
    OvRef<IOvCapabilityManager> capabilities(QueryParentAs<IOvCapabilityManager>(&parent_, kOvIID_CapabilityManager));
    if (!capabilities) return Fail(kOvErrorKind_Unexpected, OV_LOC(kOvUnit_ObjectBase));
    IOvUnknown* eventCap = capabilities->Find(kOvCapId_EventProc);
    if (eventCap == nullptr) return Fail(kOvErrorKind_NoEventProc, OV_LOC(kOvUnit_ObjectBase));
    OvRef<IOvEventProc> events = QueryRef<IOvEventProc>(eventCap, kOvIID_EventProc);
    if (!events) return Fail(kOvErrorKind_Unexpected, OV_LOC(kOvUnit_ObjectBase));
    if (!events->IsInstalled()) return Fail(kOvErrorKind_NoEventProc, OV_LOC(kOvUnit_ObjectBase));
    OvRef<IOvChildManager> children(QueryParentAs<IOvChildManager>(&parent_, kOvIID_ChildManager));
    if (!children) return Fail(kOvErrorKind_NoEventProc, OV_LOC(kOvUnit_ObjectBase));

    if (!children->Enumerate()) {
        // The child manager's own error is passed on here, where Fail would replace it with a
        // general kind.
        error_.CopyFrom(children.get());
        done_ = false;
        return kOvStep_Failed;
    }
    OvRef<IOvIDIterator> it(children->NewIdIterator());
    if (!it) return Fail(kOvErrorKind_OutOfMemory, OV_LOC(kOvUnit_ObjectBase));
    std::vector<u32> ids;
    ids.reserve(it->Count());
    // The ids are copied out before the first event, so host callbacks cannot disturb a running
    // iterator. If it yields 1, 2, 5, the events go out as 5, 2, 1.
    for (; !it->AtEnd(); it->Next()) ids.push_back(it->Current());
    for (auto id = ids.rbegin(); id != ids.rend(); ++id) events->Fire(kOvTARNEvent_AddChild, *id);
    return kOvStep_Done;
}

}  // namespace ov
