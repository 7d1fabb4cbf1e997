#pragma once
#include "camfeed/base/BaseOutputPin.h"
#include "os/Thread.h"
#include <atomic>

namespace ov::camfeed {

class CSource;

// The output pin of a push source: while the filter is active a streaming thread of its own asks
// the derived pin to fill one sample after another and delivers them downstream.
class CSourceStream : public CBaseOutputPin {
public:
    // Adds itself to the filter's pins; the filter deletes it.
    CSourceStream(HRESULT* hr, CSource* filter, const wchar_t* pinName);
    ~CSourceStream() override;

    // Fill one sample: S_OK delivers it, S_FALSE ends the stream, a failure ends it with an error.
    virtual HRESULT FillBuffer(IMediaSample* sample) = 0;
    // Streaming-thread start and end.
    virtual HRESULT OnThreadCreate() { return S_OK; }
    virtual HRESULT OnThreadDestroy() { return S_OK; }

    HRESULT Active() override;
    // Stops the streaming thread and waits for its end.
    HRESULT Inactive() override;

private:
    void StreamingLoop();

    CSource* source_;
    ov::os::Thread thread_;
    std::atomic<bool> stopRequested_{false};
};

}  // namespace ov::camfeed
