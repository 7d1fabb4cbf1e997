#include "framework/registry/COvUIRequestMediator.h"

#include "framework/interfaces/InterfaceIds.h"

namespace ov {

i32 COvUIRequestMediator::QueryInterface(u32 iid, void** out) {
    if (iid == kOvIID_Unknown || iid == kOvIID_UIRequestMediator) {
        *out = static_cast<IOvUIRequestMediator*>(this);
        AddRef();
        return kOvS_OK;
    }
    *out = nullptr;
    return kOvE_NoInterface;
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
    if (proc != nullptr) proc->AddRef();
    IOvUIRequestProc* old = proc_;
    proc_ = proc;
    if (old != nullptr) old->Release();
}

}  // namespace ov
