#pragma once
#include "camfeed/FrameSource.h"
#include "camfeed/base/SourceStream.h"
#include "os/CriticalSection.h"
#include <memory>
#include <vector>

namespace ov::camfeed {

class COrvelVideoCaptureSource;

// The filter's output pin "Output": one 1024x768 RGB24 format at 30 frames per second, filled from
// the camera feed or with the placeholder picture. Also the stream's IAMStreamConfig and the pin's
// IKsPropertySet (capture category); their references are the filter's.
class COrvelVideoCaptureSourceStream : public CSourceStream, public IAMStreamConfig, public IKsPropertySet {
public:
    COrvelVideoCaptureSourceStream(HRESULT* hr, COrvelVideoCaptureSource* filter);
    ~COrvelVideoCaptureSourceStream() override;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE NonDelegatingQueryInterface(REFIID iid, void** out) override;

    // Source stream
    HRESULT FillBuffer(IMediaSample* sample) override;
    HRESULT OnThreadCreate() override;
    // Pin
    HRESULT GetMediaType(int position, CMediaType* mt) override;
    HRESULT CheckMediaType(const CMediaType* mt) override;
    HRESULT DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* request) override;

    // IAMStreamConfig
    HRESULT STDMETHODCALLTYPE SetFormat(AM_MEDIA_TYPE* mt) override;
    HRESULT STDMETHODCALLTYPE GetFormat(AM_MEDIA_TYPE** mt) override;
    HRESULT STDMETHODCALLTYPE GetNumberOfCapabilities(int* count, int* size) override;
    HRESULT STDMETHODCALLTYPE GetStreamCaps(int index, AM_MEDIA_TYPE** mt, BYTE* caps) override;
    // IKsPropertySet
    HRESULT STDMETHODCALLTYPE Set(REFGUID set, DWORD id, void* instance, DWORD instanceBytes, void* data,
                                  DWORD dataBytes) override;
    HRESULT STDMETHODCALLTYPE Get(REFGUID set, DWORD id, void* instance, DWORD instanceBytes, void* data,
                                  DWORD dataBytes, DWORD* returned) override;
    HRESULT STDMETHODCALLTYPE QuerySupported(REFGUID set, DWORD id, DWORD* support) override;

    // The stop path: releases the camera and frees the placeholder (rebuilt on the next run).
    void CloseCameraFeed();

private:
    void DestroyCameraFeed();
    // The sample's frame: the feed's picture, the placeholder or black.
    HRESULT FillFrame(IMediaSample* sample, const BITMAPINFOHEADER& format);

    COrvelVideoCaptureSource* owner_;
    REFERENCE_TIME nextStart_ = 0;
    // A lock of its own, not the feed's: a camera open under way on the feed's retry thread holds that
    // one, and must not hold back a placeholder frame.
    ov::os::CriticalSection placeholderLock_;
    std::vector<BYTE> placeholder_;  // guarded by placeholderLock_; empty until needed
    std::unique_ptr<FrameSource> feed_;
};

}  // namespace ov::camfeed
