#include "framework/module/EntryReport.h"

#include "framework/core/ErrorKindToResult.h"
#include "framework/interfaces/ClassFactory.h"
#include "framework/interfaces/IOvIDControl.h"
#include "framework/interfaces/IOvMainObjectMediator.h"
#include "framework/interfaces/InterfaceIds.h"

namespace ov {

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
    return ids;
}

void ReportFailure(IOvError* carrier, const ObjectIds& ids) {
    if (carrier == nullptr) return;
    void* made = nullptr;
    if (CreateInstance(kOvCLSID_MainObjectMediator, kOvIID_MainObjectMediator, &made) != kOvS_OK) return;
    OvRef<IOvMainObjectMediator> registry(static_cast<IOvMainObjectMediator*>(made));
    OvRef<IOvErrorFacade> facade =
        QueryRef<IOvErrorFacade>(registry->GetErrorFacade(static_cast<i32>(ids.moduleId)), kOvIID_ErrorFacade);
    if (!facade) return;
    facade->Report(carrier, ids.sourceId, ids.thirdId, ids.itemId, ids.dataObjectId);
}

i32 MapAndReport(IOvUnknown* object) {
    OvRef<IOvError> carrier = QueryRef<IOvError>(object, kOvIID_Error);
    const i32 result = ErrorKindToResult(carrier.get());
    bool found = false;
    const ObjectIds ids = IdsOf(object, &found);
    if (found) ReportFailure(carrier.get(), ids);
    return result;
}

}  // namespace ov
