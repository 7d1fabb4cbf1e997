/*
 * Takes over all six identity values from another object through its id interface; if that object
 * has none, an error is set and the present values stay as they were.
 */
#include "framework/object/COvIDControl.h"

#include "contracts/ErrorKinds.h"
#include "framework/core/SourceUnits.h"
#include "framework/interfaces/InterfaceIds.h"

namespace ov {

bool COvIDControl::CopyFrom(IOvUnknown* other) {
    OvRef<IOvIDControl> ids = QueryRef<IOvIDControl>(other, kOvIID_IDControl);
    if (!ids) {
        error_->Set(kOvErrorKind_Unexpected, OV_LOC(kOvUnit_ObjectBase), 0);
        return false;
    }
    moduleId_ = ids->GetModuleId();
    sourceId_ = ids->GetSourceId();
    thirdId_ = ids->GetThirdId();
    itemId_ = ids->GetItemId();
    dataObjectId_ = ids->GetDataObjectId();
    kind_ = ids->GetKind();
    return true;
}

}  // namespace ov
