// IAMStreamConfig of the output pin.
#include "camfeed/OrvelVideoCaptureSource.h"
#include "camfeed/OrvelVideoCaptureSourceStream.h"
#include "camfeed/VideoFormat.h"
#include "camfeed/base/ComPtr.h"
#include <uuids.h>

namespace ov::camfeed {

using Guard = ov::os::LockGuard<ov::os::CriticalSection>;

// Takes a new format only while the filter is stopped, and only with the major type, subtype and
// format type the pin already has; the frame size must pass FindFrameSize. A connected pin is then
// reconnected through the graph.
HRESULT STDMETHODCALLTYPE COrvelVideoCaptureSourceStream::SetFormat(AM_MEDIA_TYPE* mt) {
    ComPtr<IFilterGraph> graph;
    {
        Guard guard(*lock_);
        if (!owner_->IsStopped()) return VFW_E_NOT_STOPPED;
        if (!mt) return E_POINTER;
        const VIDEOINFOHEADER* vih = VideoInfo(*mt);
        if (mt->majortype != mt_.majortype || mt->subtype != mt_.subtype || mt->formattype != mt_.formattype || !vih)
            return VFW_E_INVALIDMEDIATYPE;
        HRESULT hr =
            FindFrameSize(vih->bmiHeader.biWidth, vih->bmiHeader.biHeight, vih->bmiHeader.biSizeImage, nullptr);
        if (FAILED(hr)) return hr;
        // Copied and checked first, so that running out of memory leaves the pin's present format
        // untouched.
        CMediaType accepted(*mt);
        if (!accepted.IsValid()) return E_OUTOFMEMORY;
        mt_ = accepted;
        if (IsConnected()) {
            graph.Assign(owner_->Graph());
        }
    }
    // Outside the lock: the graph calls back into the pin while it reconnects it.
    if (graph) {
        graph->Reconnect(static_cast<IPin*>(static_cast<CBasePin*>(this)));
    }
    return S_OK;
}

HRESULT STDMETHODCALLTYPE COrvelVideoCaptureSourceStream::GetFormat(AM_MEDIA_TYPE** mt) {
    if (!mt) return E_POINTER;
    Guard guard(*lock_);
    *mt = CreateMediaType(&mt_);
    // The caller owns the returned media type and must free it, format block included.
    return *mt ? S_OK : E_OUTOFMEMORY;
}

HRESULT STDMETHODCALLTYPE COrvelVideoCaptureSourceStream::GetNumberOfCapabilities(int* count, int* size) {
    // The count of 1 matches GetStreamCaps, which accepts index 0 alone; the size tells the caller
    // how large its caps buffer must be.
    if (!count || !size) return E_POINTER;
    *count = 1;
    *size = sizeof(VIDEO_STREAM_CONFIG_CAPS);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE COrvelVideoCaptureSourceStream::GetStreamCaps(int index, AM_MEDIA_TYPE** mt, BYTE* caps) {
    if (index != 0 || !mt || !caps) return E_INVALIDARG;
    CMediaType one;
    {
        Guard guard(*lock_);
        // A private copy, so that the rest can run without the lock.
        one = mt_;
    }
    // The one format, keeping the current frame interval.
    const VIDEOINFOHEADER* current = VideoInfo(one);
    // Read before FillOneFormat overwrites the copy; the default interval serves when the copy has
    // no video header.
    const REFERENCE_TIME interval = current ? current->AvgTimePerFrame : kFrameInterval;
    if (!FillOneFormat(&one)) return E_OUTOFMEMORY;
    // Fetched anew, because the earlier pointer refers to the format as it was before the refill.
    VIDEOINFOHEADER* vih = VideoInfo(one);
    vih->AvgTimePerFrame = interval;
    one.bFixedSizeSamples = FALSE;
    *mt = CreateMediaType(&one);
    if (!*mt) return E_OUTOFMEMORY;
    VIDEO_STREAM_CONFIG_CAPS filled;
    FillStreamCaps(&filled);
    memcpy(caps, &filled, sizeof(filled));
    return S_OK;
}

}  // namespace ov::camfeed
