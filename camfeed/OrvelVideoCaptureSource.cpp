#include "camfeed/OrvelVideoCaptureSource.h"
#include "camfeed/FilterIds.h"
#include "camfeed/OrvelVideoCaptureSourceStream.h"
#include <new>

namespace ov::camfeed {

using Guard = ov::os::LockGuard<ov::os::CriticalSection>;

CUnknown* COrvelVideoCaptureSource::CreateInstance(IUnknown* outer, HRESULT* hr) {
    auto* filter = new (std::nothrow) COrvelVideoCaptureSource(outer, hr);
    if (!filter && hr) *hr = E_OUTOFMEMORY;
    return filter;
}

COrvelVideoCaptureSource::COrvelVideoCaptureSource(IUnknown* outer, HRESULT* hr) : CSource(outer, CLSID_OrvelLivefeed) {
    Guard guard(StateLock());
    // The pin adds itself to the filter's pins; the filter deletes it.
    auto* pin = new (std::nothrow) COrvelVideoCaptureSourceStream(hr, this);
    if (!pin && hr) *hr = E_OUTOFMEMORY;
}

COrvelVideoCaptureSourceStream* COrvelVideoCaptureSource::OutputPin() {
    return static_cast<COrvelVideoCaptureSourceStream*>(Stream(0));
}

HRESULT STDMETHODCALLTYPE COrvelVideoCaptureSource::NonDelegatingQueryInterface(REFIID iid, void** out) {
    if (!out) return E_POINTER;
    if (iid == IID_IAMStreamConfig || iid == IID_IKsPropertySet) {
        COrvelVideoCaptureSourceStream* pin = OutputPin();
        if (!pin) {
            *out = nullptr;
            return E_NOINTERFACE;
        }
        return pin->QueryInterface(iid, out);
    }
    return CSource::NonDelegatingQueryInterface(iid, out);
}

HRESULT STDMETHODCALLTYPE COrvelVideoCaptureSource::Stop() {
    Guard guard(StateLock());
    if (state_ == State_Stopped) return S_OK;
    COrvelVideoCaptureSourceStream* pin = OutputPin();
    SetState(State_Stopped);
    if (!pin || !pin->IsConnected()) return S_OK;
    // The streaming thread ends before the feed closes: a frame fetched in between would open the
    // camera again and leave it open after the stop.
    HRESULT hr = pin->Inactive();
    pin->CloseCameraFeed();
    return hr;
}

}  // namespace ov::camfeed
