#include "camfeed/OrvelVideoCaptureSourceStream.h"
#include "camfeed/FilterIds.h"
#include "camfeed/ModuleState.h"
#include "camfeed/OrvelVideoCaptureSource.h"
#include "camfeed/PlaceholderPicture.h"
#include "camfeed/VideoFormat.h"
#include <cstring>

namespace ov::camfeed {

using Guard = ov::os::LockGuard<ov::os::CriticalSection>;

namespace {
constexpr long kMinBuffers = 2;
}

COrvelVideoCaptureSourceStream::COrvelVideoCaptureSourceStream(HRESULT* hr, COrvelVideoCaptureSource* filter)
    : CSourceStream(hr, filter, kOutputPinName), owner_(filter) {
    if (!hr || SUCCEEDED(*hr)) {
        if (!FillOneFormat(&mt_) && hr) *hr = E_OUTOFMEMORY;
    }
    HINSTANCE module = ModuleInstance();
    if (module) feed_ = CreateFrameSource(module);
}

COrvelVideoCaptureSourceStream::~COrvelVideoCaptureSourceStream() {
    // The streaming thread must be gone before the feed it uses.
    Inactive();
    DestroyCameraFeed();
}

HRESULT STDMETHODCALLTYPE COrvelVideoCaptureSourceStream::QueryInterface(REFIID iid, void** out) {
    return NonDelegatingQueryInterface(iid, out);
}
ULONG STDMETHODCALLTYPE COrvelVideoCaptureSourceStream::AddRef() { return CSourceStream::AddRef(); }
ULONG STDMETHODCALLTYPE COrvelVideoCaptureSourceStream::Release() { return CSourceStream::Release(); }

HRESULT STDMETHODCALLTYPE COrvelVideoCaptureSourceStream::NonDelegatingQueryInterface(REFIID iid, void** out) {
    if (!out) return E_POINTER;
    if (iid == IID_IAMStreamConfig) return GetInterface(static_cast<IAMStreamConfig*>(this), out);
    if (iid == IID_IKsPropertySet) return GetInterface(static_cast<IKsPropertySet*>(this), out);
    return CSourceStream::NonDelegatingQueryInterface(iid, out);
}

HRESULT COrvelVideoCaptureSourceStream::OnThreadCreate() {
    // Time stamps start at 0 on every run.
    nextStart_ = 0;
    return S_OK;
}

HRESULT COrvelVideoCaptureSourceStream::FillBuffer(IMediaSample* sample) {
    const VIDEOINFOHEADER* vih = VideoInfo(mt_);
    if (!vih) return E_FAIL;
    const HRESULT filled = FillFrame(sample, vih->bmiHeader);
    if (filled != S_OK) return filled;
    // A frame a frame's time after the last, or at the graph's clock when it comes later than that: a
    // camera slower than the format's rate (or one that stalled) keeps the time stamps with the clock.
    REFERENCE_TIME start = nextStart_;
    REFERENCE_TIME now = 0;
    if (owner_ && owner_->StreamTime(&now) && now > start) start = now;
    REFERENCE_TIME end = start + vih->AvgTimePerFrame;
    nextStart_ = end;
    sample->SetTime(&start, &end);
    sample->SetSyncPoint(TRUE);
    return S_OK;
}

HRESULT COrvelVideoCaptureSourceStream::FillFrame(IMediaSample* sample, const BITMAPINFOHEADER& format) {
    BYTE* buffer = nullptr;
    if (FAILED(sample->GetPointer(&buffer)) || !buffer) return E_FAIL;
    const long bufferBytes = sample->GetSize();
    const int width = format.biWidth;
    const int height = format.biHeight;
    const DWORD frameBytes = static_cast<DWORD>(width) * height * 3;
    if (FAILED(FindFrameSize(width, height, frameBytes, nullptr))) return E_FAIL;
    // Never write past a buffer that an outside allocator made smaller than the frame.
    if (bufferBytes < 0 || static_cast<DWORD>(bufferBytes) < frameBytes) return E_FAIL;
    sample->SetActualDataLength(static_cast<long>(frameBytes));

    {
        Guard guard(placeholderLock_);
        if (placeholder_.empty() && !BuildPlaceholderFrame(ModuleInstance(), width, height, placeholder_))
            return E_FAIL;
    }
    // The feed takes its own lock itself.
    if (feed_ && feed_->GetFrame(buffer, width, height, width * 3)) return S_OK;
    {
        Guard guard(placeholderLock_);
        if (!placeholder_.empty()) {
            std::memcpy(buffer, placeholder_.data(), frameBytes);
            return S_OK;
        }
    }
    std::memset(buffer, 0, static_cast<size_t>(bufferBytes));
    return S_OK;
}

HRESULT COrvelVideoCaptureSourceStream::GetMediaType(int position, CMediaType* mt) {
    if (position < 0) return E_INVALIDARG;
    if (position > 0) return VFW_S_NO_MORE_ITEMS;
    return FillOneFormat(mt) ? S_OK : E_OUTOFMEMORY;
}

HRESULT COrvelVideoCaptureSourceStream::CheckMediaType(const CMediaType* mt) {
    if (!mt) return E_POINTER;
    const VIDEOINFOHEADER* current = VideoInfo(mt_);
    const VIDEOINFOHEADER* offered = VideoInfo(*mt);
    if (!current || !offered || mt->majortype != mt_.majortype || mt->subtype != mt_.subtype)
        return VFW_E_INVALIDMEDIATYPE;
    const BITMAPINFOHEADER& a = offered->bmiHeader;
    const BITMAPINFOHEADER& b = current->bmiHeader;
    if (a.biWidth != b.biWidth || a.biHeight != b.biHeight || a.biSizeImage != b.biSizeImage)
        return VFW_E_INVALIDMEDIATYPE;
    return S_OK;
}

HRESULT COrvelVideoCaptureSourceStream::DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* request) {
    if (!allocator || !request) return E_POINTER;
    Guard guard(*lock_);
    const VIDEOINFOHEADER* vih = VideoInfo(mt_);
    if (!vih) return E_FAIL;
    // Two buffers at least: a downstream filter that copies each sample into a buffer of the same
    // allocator (the runtime's Smart Tee does) would wait forever for a second one.
    request->cBuffers = request->cBuffers > kMinBuffers ? request->cBuffers : kMinBuffers;
    request->cbBuffer = static_cast<long>(vih->bmiHeader.biSizeImage);
    ALLOCATOR_PROPERTIES actual{};
    HRESULT hr = allocator->SetProperties(request, &actual);
    if (FAILED(hr)) return hr;
    return actual.cbBuffer < request->cbBuffer ? E_FAIL : S_OK;
}

void COrvelVideoCaptureSourceStream::CloseCameraFeed() {
    if (feed_) feed_->Close();
    Guard guard(placeholderLock_);
    placeholder_.clear();
    placeholder_.shrink_to_fit();
}

void COrvelVideoCaptureSourceStream::DestroyCameraFeed() {
    if (!feed_) return;
    feed_->Close();
    feed_.reset();
}

}  // namespace ov::camfeed
