/*
 * Turns an object's stored error into a result code and passes the details on to the error facade.
 * MapAndReport reads the error, collects the object's ids and hands both to ReportFailure, which
 * finds the facade through the mediator by module id. Once a source has been told it is removed,
 * reports for it and the objects under it are held back, but the result code is still returned.
 */
#include "framework/module/EntryReport.h"

#include "framework/core/ErrorKindToResult.h"
#include "framework/interfaces/ClassFactory.h"
#include "framework/interfaces/IOvIDControl.h"
#include "framework/interfaces/IOvMainObjectMediator.h"
#include "framework/interfaces/IOvParent.h"
#include "framework/interfaces/IOvTARNObjectControl.h"
#include "framework/interfaces/InterfaceIds.h"

namespace ov {
namespace {

// The source an object is or lies under (a data object, an item, the source itself) was told removed.
bool SourceToldGone(IOvUnknown* object) {
    constexpr int kDepth = 3;  // data object, item, source
    OvRef<IOvUnknown> at;
    // For a data object the steps visit the data object, its item and then the source, whose state
    // decides. If no source turns up, the answer is false.
    for (int step = 0; step < kDepth && object != nullptr; ++step) {
        OvRef<IOvIDControl> ids = QueryRef<IOvIDControl>(object, kOvIID_IDControl);
        if (!ids) return false;
        if (ids->GetKind() == kOvObjectKind_Source) {
            OvRef<IOvTARNObjectControl> state = QueryRef<IOvTARNObjectControl>(object, kOvIID_TARNObjectControl);
            return state && state->IsRemoved();
        }
        OvRef<IOvParent> link = QueryRef<IOvParent>(object, kOvIID_Parent);
        // Holds the parent's reference while object points to it in the next step.
        at.Reset(QueryParentAs<IOvUnknown>(link.get(), kOvIID_Unknown));
        object = at.get();
    }
    return false;
}

}  // namespace

// The ids are a copy, so ReportFailure needs only them and the error, not the object.
ObjectIds IdsOf(IOvUnknown* object, bool* found) {
    ObjectIds ids;
    OvRef<IOvIDControl> control = QueryRef<IOvIDControl>(object, kOvIID_IDControl);
    if (found != nullptr) *found = static_cast<bool>(control);
    if (!control) return ids;
    ids.moduleId = control->GetModuleId();
    ids.sourceId = control->GetSourceId();
    ids.thirdId = control->GetThirdId();
    ids.itemId = control->GetItemId();
    ids.dataObjectId = control->GetDataObjectId();
    ids.kind = control->GetKind();
    ids.sourceToldGone = SourceToldGone(object);
    return ids;
}

void ReportFailure(IOvError* carrier, const ObjectIds& ids) {
    if (carrier == nullptr || ids.sourceToldGone) return;
    void* made = nullptr;
    // A report that cannot be delivered is dropped quietly; the result code does not depend on it.
    if (CreateInstance(kOvCLSID_MainObjectMediator, kOvIID_MainObjectMediator, &made) != kOvS_OK) return;
    OvRef<IOvMainObjectMediator> registry(static_cast<IOvMainObjectMediator*>(made));
    OvRef<IOvErrorFacade> facade =
        QueryRef<IOvErrorFacade>(registry->GetErrorFacade(static_cast<i32>(ids.moduleId)), kOvIID_ErrorFacade);
    if (!facade) return;
    facade->Report(carrier, ids.sourceId, ids.thirdId, ids.itemId, ids.dataObjectId);
}

i32 MapAndReport(IOvUnknown* object) {
    OvRef<IOvError> carrier = QueryRef<IOvError>(object, kOvIID_Error);
    // Worked out before the report, so nothing done with the error there can change the code
    // returned.
    const i32 result = ErrorKindToResult(carrier.get());
    bool found = false;
    const ObjectIds ids = IdsOf(object, &found);
    if (found) ReportFailure(carrier.get(), ids);
    return result;
}

}  // namespace ov
