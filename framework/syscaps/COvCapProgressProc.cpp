/*
 * Passes progress reports to the procedure the host has set, and drops them silently when there is
 * none.
 */
#include "framework/syscaps/COvCapProgressProc.h"

#include "framework/interfaces/InterfaceIds.h"
#include "framework/core/EntryLock.h"

namespace ov {

i32 COvCapProgressProc::QueryInterface(u32 iid, void** out) {
    if (iid == kOvIID_ProgressProc) return Answer(static_cast<IOvProgressProc*>(this), out);
    return COvCapCallback::QueryInterface(iid, out);
}

void COvCapProgressProc::Report(u32 command, u32 param, u32 done, u32 total) {
    if (!HasProcedure()) return;
    // The host's reference comes third.
    const TARNCallbackRecord callback = Callback();
    // Declared after the record is copied, so the call uses that copy; the guard lasts until the
    // host's procedure returns.
    OutsideEntryLock hostProcedure;
    reinterpret_cast<TARNProgressProc>(callback.proc)(command, param, callback.hostRef, done, total);
}

}  // namespace ov
