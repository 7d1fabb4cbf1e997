/*
 * Enumerates the media types a pin offers by asking its GetMediaType for one position after
 * another. Nothing is cached, so the pin's answer at the time of the call counts, and a clone
 * moves on independently from the same position.
 */
#include "camfeed/base/EnumMediaTypes.h"
#include "camfeed/base/BasePin.h"
#include <new>

namespace ov::camfeed {

CEnumMediaTypes::CEnumMediaTypes(CBasePin* pin, int position) : CUnknown(nullptr), position_(position) {
    pin_.Assign(pin);
}

CEnumMediaTypes::~CEnumMediaTypes() = default;

HRESULT STDMETHODCALLTYPE CEnumMediaTypes::NonDelegatingQueryInterface(REFIID iid, void** out) {
    if (!out) return E_POINTER;
    if (iid == IID_IEnumMediaTypes) return GetInterface(static_cast<IEnumMediaTypes*>(this), out);
    return CUnknown::NonDelegatingQueryInterface(iid, out);
}

HRESULT STDMETHODCALLTYPE CEnumMediaTypes::Next(ULONG count, AM_MEDIA_TYPE** types, ULONG* fetched) {
    if (!types) return E_POINTER;
    if (count > 1 && !fetched) return E_INVALIDARG;
    ULONG got = 0;
    while (got < count) {
        CMediaType mt;
        // Anything but S_OK ends the list, errors included, and the position stays put.
        if (pin_->GetMediaType(position_, &mt) != S_OK) break;
        ++position_;
        // The caller owns each copy and frees it with DeleteMediaType.
        AM_MEDIA_TYPE* copy = CreateMediaType(&mt);
        if (!copy) break;
        types[got++] = copy;
    }
    if (fetched) *fetched = got;
    return got == count ? S_OK : S_FALSE;
}

HRESULT STDMETHODCALLTYPE CEnumMediaTypes::Skip(ULONG count) {
    if (count == 0) return S_OK;
    CMediaType mt;
    position_ += static_cast<int>(count);
    // Probes the last type skipped: from position 1, Skip(2) moves to 3 and asks for position 2.
    return pin_->GetMediaType(position_ - 1, &mt) == S_OK ? S_OK : S_FALSE;
}

HRESULT STDMETHODCALLTYPE CEnumMediaTypes::Reset() {
    position_ = 0;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CEnumMediaTypes::Clone(IEnumMediaTypes** clone) {
    if (!clone) return E_POINTER;
    auto* e = new (std::nothrow) CEnumMediaTypes(pin_.Get(), position_);
    if (!e) {
        *clone = nullptr;
        return E_OUTOFMEMORY;
    }
    return GetInterface(static_cast<IEnumMediaTypes*>(e), reinterpret_cast<void**>(clone));
}

}  // namespace ov::camfeed
