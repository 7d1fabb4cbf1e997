#pragma once
#include "camfeed/base/BaseOutputPin.h"
#include "os/Handle.h"
#include <atomic>

namespace ov::camfeed {

class CSource;

// The output pin of a push source: while the filter is active a streaming thread of its own asks
// the derived pin to fill one sample after another and delivers them downstream. A stop waits for the
// thread's loop to end, not for the thread: a thread's end waits for the system's loader lock, which
// another thread holds while it loads or frees a library (the feed's tries load the modules). The thread
// holds the pin's code loaded until it is gone.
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
    // Stops the streaming thread and waits for its loop's end.
    HRESULT Inactive() override;

private:
    void StreamingLoop();
    bool Streaming() const { return WaitForSingleObject(loopEnded_.Get(), 0) == WAIT_TIMEOUT; }
    void WaitForTheLoop() const { WaitForSingleObject(loopEnded_.Get(), INFINITE); }

    CSource* source_;
    // Set while no streaming loop runs: the last the loop does with the pin is setting it.
    ov::os::Handle loopEnded_{CreateEventW(nullptr, TRUE, TRUE, nullptr)};
    std::atomic<bool> stopRequested_{false};
};

}  // namespace ov::camfeed
