/*
 * Hands out a filter's pins by position, reading the pin count afresh as it goes. The reference
 * held keeps the filter alive between calls, and Clone starts a second walker at the same
 * position.
 */
#include "camfeed/base/EnumPins.h"
#include "camfeed/base/BaseFilter.h"
#include "camfeed/base/BasePin.h"
#include <new>

namespace ov::camfeed {

CEnumPins::CEnumPins(CBaseFilter* filter, int position) : CUnknown(nullptr), position_(position) {
    filter_.Assign(filter);
}

CEnumPins::~CEnumPins() = default;

HRESULT STDMETHODCALLTYPE CEnumPins::NonDelegatingQueryInterface(REFIID iid, void** out) {
    if (!out) return E_POINTER;
    if (iid == IID_IEnumPins) return GetInterface(static_cast<IEnumPins*>(this), out);
    return CUnknown::NonDelegatingQueryInterface(iid, out);
}

HRESULT STDMETHODCALLTYPE CEnumPins::Next(ULONG count, IPin** pins, ULONG* fetched) {
    if (!pins) return E_POINTER;
    if (count > 1 && !fetched) return E_INVALIDARG;
    ULONG got = 0;
    while (got < count && position_ < filter_->GetPinCount()) {
        CBasePin* pin = filter_->GetPin(position_++);
        // An empty slot uses up a position but no place in pins, so the output has no gaps.
        if (!pin) continue;
        pins[got] = pin;
        // The caller must release each pin; the count lands on the filter.
        pin->AddRef();
        ++got;
    }
    if (fetched) *fetched = got;
    return got == count ? S_OK : S_FALSE;
}

HRESULT STDMETHODCALLTYPE CEnumPins::Skip(ULONG count) {
    int left = filter_->GetPinCount() - position_;
    // Clamping keeps a negative remainder from turning into a huge unsigned number. With 3 pins
    // and position 2, Skip(2) finds 1 left, moves to the end and returns S_FALSE.
    if (static_cast<ULONG>(left < 0 ? 0 : left) < count) {
        position_ = filter_->GetPinCount();
        return S_FALSE;
    }
    position_ += static_cast<int>(count);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CEnumPins::Reset() {
    position_ = 0;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CEnumPins::Clone(IEnumPins** clone) {
    if (!clone) return E_POINTER;
    auto* e = new (std::nothrow) CEnumPins(filter_.Get(), position_);
    if (!e) {
        *clone = nullptr;
        return E_OUTOFMEMORY;
    }
    return GetInterface(static_cast<IEnumPins*>(e), reinterpret_cast<void**>(clone));
}

}  // namespace ov::camfeed
