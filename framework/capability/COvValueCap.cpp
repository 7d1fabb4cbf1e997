#include "framework/capability/COvValueCap.h"

#include "framework/interfaces/InterfaceIds.h"

namespace ov {

i32 COvValueCap::QueryInterface(u32 iid, void** out) {
    switch (iid) {
        case kOvIID_IDObserverSubject: return Answer(static_cast<IOvIDObserverSubject*>(&subject_), out);
        case kOvIID_DeviceValue: return Answer(static_cast<IOvDeviceValue*>(this), out);
        case kOvIID_IDObserver:
            if (answersObserver_) return Answer(static_cast<IOvIDObserver*>(this), out);
            *out = nullptr;
            return kOvE_NoInterface;
        default: return COvCapBase::QueryInterface(iid, out);
    }
}

bool COvValueCap::NotifyObservers() {
    if (subject_.Notify(CapabilityId(), 1)) return true;
    Error().CopyFrom(&subject_);
    return false;
}

}  // namespace ov
