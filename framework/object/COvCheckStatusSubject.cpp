/*
 * Holds one reference per attached observer and polls the observers in turn; the first that fails
 * ends the round and its error is copied here.
 */
#include "framework/object/COvCheckStatusSubject.h"

#include <algorithm>

#include "framework/interfaces/InterfaceIds.h"
#include "framework/object/InterfaceTable.h"

namespace ov {

i32 COvCheckStatusSubject::QueryInterface(u32 iid, void** out) {
    using C = COvCheckStatusSubject;
    static constexpr InterfaceRow<C> kAnswers[] = {
        {kOvIID_Unknown, Self<IOvCheckStatusSubject>},
        {kOvIID_CheckStatusSubject, Self<IOvCheckStatusSubject>},
        {kOvIID_Error, Part<IOvError, &C::error_>},
    };
    return AnswerFromTable(*this, kAnswers, iid, out);
}

void COvCheckStatusSubject::Attach(IOvCheckStatusObserver* observer) {
    if (observer == nullptr) return;
    observer->AddRef();
    observers_.push_back(observer);
}

void COvCheckStatusSubject::Detach(IOvCheckStatusObserver* observer) {
    auto it = std::find(observers_.begin(), observers_.end(), observer);
    if (it == observers_.end()) return;
    // One entry goes per call, so an observer attached twice needs two detaches. It leaves the
    // list before Release, which may destroy it.
    observers_.erase(it);
    observer->Release();
}

// With no observers the check passes.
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
