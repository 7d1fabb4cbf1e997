/*
 * Keeps the filter's list of stream pins, with each access to it made under the state lock. A pin
 * enters from its own constructor and leaves from its destructor, and an index outside the list
 * gives null.
 */
#include "camfeed/base/Source.h"
#include "camfeed/base/SourceStream.h"
#include <algorithm>

namespace ov::camfeed {

using Guard = ov::os::LockGuard<ov::os::CriticalSection>;

CSource::CSource(IUnknown* outer, REFCLSID clsid) : CBaseFilter(outer, &stateLock_, clsid) {}

// The body runs before the members are destroyed, so the list and its lock still work when each
// deleted pin calls RemovePin.
CSource::~CSource() {
    // Each pin removes itself from the list.
    while (!pins_.empty()) delete pins_.back();
}

int CSource::GetPinCount() {
    Guard guard(stateLock_);
    return static_cast<int>(pins_.size());
}

CBasePin* CSource::GetPin(int n) { return Stream(n); }

CSourceStream* CSource::Stream(int n) {
    Guard guard(stateLock_);
    return (n >= 0 && n < static_cast<int>(pins_.size())) ? pins_[n] : nullptr;
}

HRESULT CSource::AddPin(CSourceStream* pin) {
    Guard guard(stateLock_);
    try {
        pins_.push_back(pin);
    } catch (...) {
        // The pin stays unlisted, so this filter will not delete it.
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

void CSource::RemovePin(CSourceStream* pin) {
    Guard guard(stateLock_);
    pins_.erase(std::remove(pins_.begin(), pins_.end(), pin), pins_.end());
}

}  // namespace ov::camfeed
