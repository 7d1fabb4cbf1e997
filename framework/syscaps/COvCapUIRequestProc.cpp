/*
 * Connects the module's UI-request mediator to the host's procedure. Initialize finds the mediator
 * through the owner's module id and registers this object there; Request then packs its arguments
 * into a record and returns the host's answer. Terminate ends the registration but keeps both
 * references, which the destructor gives back.
 */
#include "framework/syscaps/COvCapUIRequestProc.h"

#include "framework/core/SourceUnits.h"
#include "framework/interfaces/ClassFactory.h"
#include "framework/interfaces/IOvMainObjectMediator.h"
#include "framework/interfaces/InterfaceIds.h"
#include "framework/core/EntryLock.h"

namespace ov {

COvCapUIRequestProc::~COvCapUIRequestProc() {
    ReleaseInterface(mediator_);
    ReleaseInterface(ids_);
}

i32 COvCapUIRequestProc::QueryInterface(u32 iid, void** out) {
    if (iid == kOvIID_UIRequestProc) return Answer(static_cast<IOvUIRequestProc*>(this), out);
    return COvCapCallback::QueryInterface(iid, out);
}

bool COvCapUIRequestProc::Initialize() {
    // Asked for once: a repeated Initialize reuses the pointer and takes no second reference.
    if (ids_ == nullptr) ids_ = OwnerAs<IOvIDControl>(kOvIID_IDControl);
    // The comma runs FailStep for the error it sets and drops its answer, because this method
    // answers a bool.
    if (ids_ == nullptr) return FailStep(kOvErrorKind_Unexpected, OV_LOC(kOvUnit_SystemCaps)), false;

    void* made = nullptr;
    if (CreateInstance(kOvCLSID_MainObjectMediator, kOvIID_MainObjectMediator, &made) != kOvS_OK || made == nullptr) {
        return FailStep(kOvErrorKind_OutOfMemory, OV_LOC(kOvUnit_SystemCaps)), false;
    }
    OvRef<IOvMainObjectMediator> registry(static_cast<IOvMainObjectMediator*>(made));
    IOvErrorFacade* facade = registry->GetErrorFacade(static_cast<i32>(ids_->GetModuleId()));
    void* answer = nullptr;
    if (facade == nullptr || facade->QueryInterface(kOvIID_UIRequestMediator, &answer) != kOvS_OK ||
        answer == nullptr) {
        return FailStep(kOvErrorKind_OutOfMemory, OV_LOC(kOvUnit_SystemCaps)), false;
    }
    // The facade's answer for its member counts the facade: keep a reference on the mediator itself.
    ReleaseInterface(mediator_);
    mediator_ = static_cast<IOvUIRequestMediator*>(answer);
    // Must come before the facade's Release, so that the mediator has a reference of its own when
    // the facade's is given back.
    mediator_->AddRef();
    facade->Release();

    // An existing registration is refused, not replaced, and the reference just taken is given
    // back.
    if (mediator_->IsRegistered()) {
        ReleaseInterface(mediator_);
        return FailStep(kOvErrorKind_Unexpected, OV_LOC(kOvUnit_SystemCaps)), false;
    }
    mediator_->Register(static_cast<IOvUIRequestProc*>(this));
    return true;
}

void COvCapUIRequestProc::Terminate() {
    // The pointer is null if Initialize never ran or failed before it found the mediator.
    if (mediator_ != nullptr) mediator_->Unregister();
}

u32 COvCapUIRequestProc::Request(const char* text, const char* detail, u32 kind, u32 defaultAnswer, u8 flag) {
    if (!HasProcedure()) return kOvTARNUIRequestAnswer_None;
    // The record is a local, valid only until the host's procedure returns.
    TARNUIRequestRecord request{};
    request.kind = kind;
    request.defaultAnswer = defaultAnswer;
    request.flag = flag;
    request.text = text != nullptr ? text : "";
    request.detail = detail != nullptr ? detail : "";
    request.reserved0 = 0;
    request.reserved1 = 0;
    const TARNCallbackRecord callback = Callback();
    OutsideEntryLock hostProcedure;
    // The host's reference comes first here, not third as in the progress procedure.
    return reinterpret_cast<TARNUIRequestProc>(callback.proc)(callback.hostRef, &request);
}

}  // namespace ov
