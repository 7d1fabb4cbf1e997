#include "framework/syscaps/COvCapEventProc.h"

#include "framework/core/SourceUnits.h"
#include "framework/interfaces/IOvCapabilityManager.h"
#include "framework/interfaces/IOvIDControl.h"
#include "framework/interfaces/InterfaceIds.h"
#include "framework/core/EntryLock.h"
#include "framework/core/ThreadFlag.h"

namespace ov {
namespace {

// Set for a thread only while the module object's event procedure runs on it for an AddChild event: the
// poll it keeps from nesting is that thread's own, and another host thread may call meanwhile.
ThreadFlag g_inAddChildCallback;

}  // namespace

i32 COvCapEventProc::QueryInterface(u32 iid, void** out) {
    if (iid == kOvIID_EventProc) return Answer(static_cast<IOvEventProc*>(this), out);
    return COvCapCallback::QueryInterface(iid, out);
}

bool COvCapEventProc::Initialize() {
    OvRef<IOvCapabilityManager> manager(OwnerAs<IOvCapabilityManager>(kOvIID_CapabilityManager));
    if (!manager) {
        FailStep(kOvErrorKind_Unexpected, OV_LOC(kOvUnit_SystemCaps));
        return false;
    }
    return true;
}

bool COvCapEventProc::IsInAddChildCallback() { return g_inAddChildCallback.IsSet(); }

void COvCapEventProc::Fire(u32 event, u64 data) {
    if (!enabled_ || !HasProcedure()) return;
    OvRef<IOvIDControl> ids(OwnerAs<IOvIDControl>(kOvIID_IDControl));
    if (!ids) {
        FailStep(kOvErrorKind_Unexpected, OV_LOC(kOvUnit_SystemCaps));
        return;
    }
    const bool moduleAddChild = ids->GetKind() == kOvObjectKind_Module && event == kOvTARNEvent_AddChild;

    // The source's counter is a raw field: the query counts the source, given back at once.
    i32* inCallback = nullptr;
    void* answer = nullptr;
    if (ParentLink().QueryParent(kOvIID_SourceCallbackDepth, &answer) == kOvS_OK && answer != nullptr) {
        inCallback = static_cast<i32*>(answer);
        ParentLink().ReleaseParent();
    }

    // The procedure may close the object; this capability and its link keep the object alive.
    OvRef<IOvUnknown> keepAlive(Identity());
    AddRef();
    if (inCallback != nullptr) ++*inCallback;
    // Cleared by the outermost only: a procedure's call back in may fire the module's AddChild again.
    const bool marked = moduleAddChild && !g_inAddChildCallback.IsSet() && g_inAddChildCallback.Set();
    const TARNCallbackRecord callback = Callback();
    {
        OutsideEntryLock hostProcedure;
        reinterpret_cast<TARNEventProc>(callback.proc)(callback.hostRef, event, data);
    }
    if (marked) g_inAddChildCallback.Clear();
    if (inCallback != nullptr) --*inCallback;
}

}  // namespace ov
