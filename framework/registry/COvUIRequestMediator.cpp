/*
 * Holds one counted reference to a UI-request procedure and passes requests on to it, answering
 * the caller's default while none is registered.
 */
#include "framework/registry/COvUIRequestMediator.h"

#include "framework/interfaces/InterfaceIds.h"
#include "framework/object/InterfaceTable.h"

namespace ov {

i32 COvUIRequestMediator::QueryInterface(u32 iid, void** out) {
    return AnswerAsOneInterface<IOvUIRequestMediator, kOvIID_UIRequestMediator>(*this, iid, out);
}

i32 COvUIRequestMediator::Release() {
    const i32 left = --refs_;
    if (left == 0) delete this;
    return left;
}

u32 COvUIRequestMediator::Request(const char* text, const char* detail, u32 mode, u32 defaultAnswer) {
    if (proc_ == nullptr) return defaultAnswer;
    return proc_->Request(text, detail, mode, defaultAnswer, 1);
}

void COvUIRequestMediator::Register(IOvUIRequestProc* proc) {
    // Counted before the old one is released, so registering the same procedure again cannot drop
    // its last reference in between.
    if (proc != nullptr) proc->AddRef();
    IOvUIRequestProc* old = proc_;
    proc_ = proc;
    if (old != nullptr) old->Release();
}

}  // namespace ov
