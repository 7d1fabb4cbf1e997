#include "framework/capability/COvIDObserverSubject.h"

#include <algorithm>

#include "framework/interfaces/InterfaceIds.h"
#include "framework/object/InterfaceTable.h"

namespace ov {

i32 COvIDObserverSubject::QueryInterface(u32 iid, void** out) {
    using S = COvIDObserverSubject;
    static constexpr InterfaceRow<S> kAnswers[] = {
        {kOvIID_Unknown, Self<IOvIDObserverSubject>},
        {kOvIID_Error, Part<IOvError, &S::error_>},
    };
    return AnswerFromTable(*this, kAnswers, iid, out);  // AddRef reaches the owner
}

bool COvIDObserverSubject::Attach(IOvIDObserver* observer) {
    if (observer == nullptr) return true;
    observers_.push_back(observer);
    observer->AddRef();
    return true;
}

void COvIDObserverSubject::Detach(IOvIDObserver* observer) {
    auto it = std::find(observers_.begin(), observers_.end(), observer);
    if (it == observers_.end()) return;
    observers_.erase(it);
    observer->Release();
}

bool COvIDObserverSubject::Notify(u32 capabilityId, u32 flag) {
    // An observer may attach or detach while being told: walk the live list by index, so a
    // detached (released) observer is never called.
    for (std::size_t i = 0; i < observers_.size(); ++i) {
        IOvIDObserver* observer = observers_[i];
        if (!observer->OnIDChanged(capabilityId, flag)) {
            error_.CopyFrom(observer);
            return false;
        }
    }
    return true;
}

void COvIDObserverSubject::ReleaseAll() {
    std::vector<IOvIDObserver*> list;
    list.swap(observers_);
    ReleaseInterfaceList(list);
}

}  // namespace ov
