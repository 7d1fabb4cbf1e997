#pragma once
#include "camfeed/base/BasePin.h"

namespace ov::camfeed {

// An output pin that delivers media samples to an IMemInputPin through a negotiated allocator.
class CBaseOutputPin : public CBasePin {
public:
    CBaseOutputPin(CBaseFilter* filter, ov::os::CriticalSection* lock, const wchar_t* name);
    ~CBaseOutputPin() override;

    // How many buffers of what size: the derived pin asks the allocator (SetProperties).
    virtual HRESULT DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* request) = 0;

    HRESULT CheckConnect(IPin* pin) override;
    HRESULT CompleteConnect(IPin* receiver) override;
    HRESULT BreakConnect() override;
    // Commits the allocator / decommits it (which wakes a thread waiting for a buffer).
    HRESULT Active() override;
    HRESULT Inactive() override;

    // An output pin is driven from upstream only: these come from nowhere.
    HRESULT STDMETHODCALLTYPE EndOfStream() override { return E_UNEXPECTED; }
    HRESULT STDMETHODCALLTYPE BeginFlush() override { return E_UNEXPECTED; }
    HRESULT STDMETHODCALLTYPE EndFlush() override { return E_UNEXPECTED; }

    HRESULT GetDeliveryBuffer(IMediaSample** sample);
    HRESULT Deliver(IMediaSample* sample);
    HRESULT DeliverEndOfStream();

private:
    HRESULT DecideAllocator(IMemInputPin* input);
    HRESULT TryAllocator(IMemInputPin* input, IMemAllocator* allocator, ALLOCATOR_PROPERTIES request);

    // Held from connection until disconnection.
    ComPtr<IMemInputPin> input_;
    ComPtr<IMemAllocator> allocator_;
};

}  // namespace ov::camfeed
