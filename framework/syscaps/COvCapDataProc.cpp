/*
 * Calls the host's data procedure with a data kind that was fixed when the procedure was
 * installed, and lets each derived class choose that kind in PrepareSet.
 */
#include "framework/syscaps/COvCapDataProc.h"

#include "framework/core/SourceUnits.h"
#include "framework/interfaces/IOvIDControl.h"
#include "framework/interfaces/InterfaceIds.h"
#include "framework/core/EntryLock.h"

namespace ov {

i32 COvCapDataProc::QueryInterface(u32 iid, void** out) {
    if (iid == kOvIID_DataProc) return Answer(static_cast<IOvDataProc*>(this), out);
    return COvCapCallback::QueryInterface(iid, out);
}

i32 COvCapDataProc::Deliver(TARNDataInfoRecord* info, void* data) {
    if (!HasProcedure()) return 0;
    info->dataKind = dataKind_;
    // A local copy, so a procedure that installs another or removes itself during the call does
    // not change the record in use.
    const TARNCallbackRecord callback = Callback();
    // Lives until the procedure has returned, so the host's code runs outside the entry lock.
    OutsideEntryLock hostProcedure;
    return reinterpret_cast<TARNDataProc>(callback.proc)(callback.hostRef, info, data);
}

bool COvCapImageDataProc::PrepareSet() {
    SetDataKind(kOvTARNDataKind_ImageData);
    return true;
}

bool COvCapThumbnailDataProc::PrepareSet() {
    OvRef<IOvIDControl> ids(OwnerAs<IOvIDControl>(kOvIID_IDControl));
    // The comma drops the step result: FailStep records the error and false refuses the CapSet.
    if (!ids) return FailStep(kOvErrorKind_Unexpected, OV_LOC(kOvUnit_SystemCaps)), false;
    // 0x1700 is not counted itself: the reference is on the owner and goes back through the link.
    void* deviceControl = nullptr;
    if (ParentLink().QueryParent(kOvIID_RM5DeviceControl, &deviceControl) != kOvS_OK || deviceControl == nullptr) {
        return FailStep(kOvErrorKind_Unexpected, OV_LOC(kOvUnit_SystemCaps)), false;
    }
    ParentLink().ReleaseParent();
    // Set last, so a failed check above leaves the earlier kind in place.
    SetDataKind(kOvTARNDataKind_Thumbnail);
    return true;
}

}  // namespace ov
