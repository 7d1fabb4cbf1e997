// IKsPropertySet of the output pin: it answers the pin category (capture) only.
#include "camfeed/OrvelVideoCaptureSourceStream.h"
#include <uuids.h>

namespace ov::camfeed {

namespace {
// The set is checked before the id, so that a caller can tell an unknown property set from an
// unknown property within the pin set.
HRESULT CheckProperty(REFGUID set, DWORD id) {
    if (set != AMPROPSETID_Pin) return E_PROP_SET_UNSUPPORTED;
    if (id != AMPROPERTY_PIN_CATEGORY) return E_PROP_ID_UNSUPPORTED;
    return S_OK;
}
}  // namespace

HRESULT STDMETHODCALLTYPE COrvelVideoCaptureSourceStream::Set(REFGUID, DWORD, void*, DWORD, void*, DWORD) {
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE COrvelVideoCaptureSourceStream::Get(REFGUID set, DWORD id, void*, DWORD, void* data,
                                                              DWORD dataBytes, DWORD* returned) {
    HRESULT hr = CheckProperty(set, id);
    if (FAILED(hr)) return hr;
    if (!data && !returned) return E_POINTER;
    // Written before the buffer is checked, so that a caller whose buffer is too small still
    // learns the size needed, 16 bytes.
    if (returned) *returned = sizeof(GUID);
    if (!data) return S_OK;  // the caller asked for the size only
    if (dataBytes < sizeof(GUID)) return E_UNEXPECTED;
    *static_cast<GUID*>(data) = PIN_CATEGORY_CAPTURE;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE COrvelVideoCaptureSourceStream::QuerySupported(REFGUID set, DWORD id, DWORD* support) {
    HRESULT hr = CheckProperty(set, id);
    if (FAILED(hr)) return hr;
    // Reading is the one access reported, in line with Set, which refuses every call. The pointer
    // is optional.
    if (support) *support = KSPROPERTY_SUPPORT_GET;
    return S_OK;
}

}  // namespace ov::camfeed
