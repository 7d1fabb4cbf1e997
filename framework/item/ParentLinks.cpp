/*
 * Lets an object take what it needs from the objects above it through its parent link: a device
 * control used without owning a reference, and the model mask from two levels up. A missing link
 * sets an Unexpected error and returns false.
 */
#include "framework/item/ParentLinks.h"

#include "contracts/ErrorKinds.h"
#include "framework/core/ErrorRecord.h"
#include "framework/interfaces/InterfaceIds.h"

namespace ov {

bool BorrowDeviceControl(COvParent& parent, IOvError& error, u32 unit, IOvRM5DeviceControl** control) {
    void* found = nullptr;
    if (parent.QueryParent(kOvIID_RM5DeviceControl, &found) != kOvS_OK || found == nullptr) {
        error.Set(kOvErrorKind_Unexpected, OV_LOC(unit), 0);
        return false;
    }
    parent.ReleaseParent();
    *control = static_cast<IOvRM5DeviceControl*>(found);
    return true;
}

bool CopyGrandparentMask(COvParent& parent, IOvCapabilityManager& manager, IOvError& error, u32 unit) {
    OvRef<IOvParent> link(QueryParentAs<IOvParent>(&parent, kOvIID_Parent));
    OvRef<IOvCapabilityManager> grand(QueryParentAs<IOvCapabilityManager>(link.get(), kOvIID_CapabilityManager));
    if (!grand) {
        error.Set(kOvErrorKind_Unexpected, OV_LOC(unit), 0);
        return false;
    }
    // Has to run before the manager's CreateAll, because AddClass filters by the mask in force
    // when it is called.
    manager.SetMask(grand->GetMask());
    return true;
}

}  // namespace ov
