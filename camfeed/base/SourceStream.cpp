/*
 * Runs the push loop of an output pin on a detached thread: get a buffer, let the derived pin fill
 * it, deliver it. Active starts the loop; Inactive raises the stop flag and waits on loopEnded_,
 * the event that tells whether a loop still runs.
 */
#include "camfeed/base/SourceStream.h"
#include "camfeed/base/Source.h"
#include "os/Thread.h"
#include <evcode.h>

namespace ov::camfeed {

CSourceStream::CSourceStream(HRESULT* hr, CSource* filter, const wchar_t* pinName)
    : CBaseOutputPin(filter, &filter->StateLock(), pinName), source_(filter) {
    HRESULT added = filter->AddPin(this);
    // Written only on failure, so an earlier error survives a successful AddPin.
    if (hr && FAILED(added)) *hr = added;
}

CSourceStream::~CSourceStream() {
    stopRequested_ = true;
    WaitForTheLoop();
    source_->RemovePin(this);
}

HRESULT CSourceStream::Active() {
    if (!loopEnded_) return E_OUTOFMEMORY;
    if (Streaming()) return S_OK;
    HRESULT hr = CBaseOutputPin::Active();
    if (FAILED(hr)) return hr;
    stopRequested_ = false;
    // Reset before the thread starts; otherwise an Inactive right afterwards could find the event
    // still set and return while the loop begins.
    ResetEvent(loopEnded_.Get());
    if (ov::os::StartDetachedThread([this] { StreamingLoop(); })) return S_OK;
    // No loop will set the event now, and a later wait would not end.
    SetEvent(loopEnded_.Get());
    return E_FAIL;
}

HRESULT CSourceStream::Inactive() {
    stopRequested_ = true;
    // Decommitting wakes the thread if it waits for a free buffer.
    HRESULT hr = CBaseOutputPin::Inactive();
    WaitForTheLoop();
    return hr;
}

void CSourceStream::StreamingLoop() {
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    HRESULT hr = OnThreadCreate();
    while (SUCCEEDED(hr) && !stopRequested_) {
        ComPtr<IMediaSample> sample;
        if (FAILED(GetDeliveryBuffer(sample.Put())) || !sample) break;  // decommitted: we are stopping
        hr = FillBuffer(sample.Get());
        if (hr == S_OK) {
            HRESULT delivered = Deliver(sample.Get());
            sample.Reset();
            // Downstream refuses more (stopping, flushing or failed): wait to be stopped.
            if (delivered != S_OK) break;
            continue;
        }
        sample.Reset();
        DeliverEndOfStream();
        if (FAILED(hr)) source_->NotifyEvent(EC_ERRORABORT, hr, 0);
        break;
    }
    // Also runs when OnThreadCreate failed, so an override must cope with an incomplete start.
    OnThreadDestroy();
    CoUninitialize();
    SetEvent(loopEnded_.Get());  // the pin may go from here on
}

}  // namespace ov::camfeed
