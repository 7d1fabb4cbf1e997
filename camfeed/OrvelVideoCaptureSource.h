#pragma once
#include "camfeed/base/Source.h"

namespace ov::camfeed {

class COrvelVideoCaptureSourceStream;

// The "Orvel Livefeed" video-capture source filter: one output pin.
class COrvelVideoCaptureSource : public CSource {
public:
    // The factory's creation function; null when out of memory.
    static CUnknown* CreateInstance(IUnknown* outer, HRESULT* hr);

    HRESULT STDMETHODCALLTYPE NonDelegatingQueryInterface(REFIID iid, void** out) override;
    // Ends streaming first, then releases the camera feed.
    HRESULT STDMETHODCALLTYPE Stop() override;

private:
    COrvelVideoCaptureSource(IUnknown* outer, HRESULT* hr);
    COrvelVideoCaptureSourceStream* OutputPin();
};

}  // namespace ov::camfeed
