#include "framework/object/COvCheckStatusSubject.h"

#include <algorithm>

#include "framework/interfaces/InterfaceIds.h"

namespace ov {

i32 COvCheckStatusSubject::QueryInterface(u32 iid, void** out) {
    if (iid == kOvIID_Unknown || iid == kOvIID_CheckStatusSubject) {
        *out = static_cast<IOvCheckStatusSubject*>(this);
    } else if (iid == kOvIID_Error) {
        *out = static_cast<IOvError*>(&error_);
    } else {
        *out = nullptr;
        return kOvE_NoInterface;
    }
    AddRef();
    return kOvS_OK;
}

void COvCheckStatusSubject::Attach(IOvCheckStatusObserver* observer) {
    if (observer == nullptr) return;
    observer->AddRef();
    observers_.push_back(observer);
}

void COvCheckStatusSubject::Detach(IOvCheckStatusObserver* observer) {
    auto it = std::find(observers_.begin(), observers_.end(), observer);
    if (it == observers_.end()) return;
    observers_.erase(it);
    observer->Release();
}

bool COvCheckStatusSubject::CheckAll() {
    for (IOvCheckStatusObserver* observer : observers_) {
        if (!observer->CheckStatus()) {
            error_.CopyFrom(observer);
            return false;
        }
    }
    return true;
}

}  // namespace ov
