/*
 * Connects an output pin to a downstream input pin and moves samples across. CheckConnect obtains
 * the peer's IMemInputPin, CompleteConnect uses it to agree on an allocator, and BreakConnect
 * drops both. Between Active and Inactive the allocator is committed, and samples go from
 * GetDeliveryBuffer to Deliver.
 */
#include "camfeed/base/BaseOutputPin.h"
#include <uuids.h>

namespace ov::camfeed {

CBaseOutputPin::CBaseOutputPin(CBaseFilter* filter, ov::os::CriticalSection* lock, const wchar_t* name)
    : CBasePin(filter, lock, name, PINDIR_OUTPUT) {}

CBaseOutputPin::~CBaseOutputPin() { BreakConnect(); }

HRESULT CBaseOutputPin::CheckConnect(IPin* pin) {
    HRESULT hr = CBasePin::CheckConnect(pin);
    if (FAILED(hr)) return hr;
    hr = pin->QueryInterface(IID_IMemInputPin, input_.PutVoid());
    return FAILED(hr) ? VFW_E_NO_TRANSPORT : S_OK;
}

HRESULT CBaseOutputPin::CompleteConnect(IPin*) { return input_ ? DecideAllocator(input_.Get()) : E_UNEXPECTED; }

HRESULT CBaseOutputPin::BreakConnect() {
    // Decommitting before the release makes a GetBuffer call that is waiting for a free sample
    // return with an error.
    if (allocator_) allocator_->Decommit();
    allocator_.Reset();
    input_.Reset();
    return S_OK;
}

// The request is passed by value, so changes DecideBufferSize makes for the first allocator do not
// carry over to the second attempt.
HRESULT CBaseOutputPin::TryAllocator(IMemInputPin* input, IMemAllocator* allocator, ALLOCATOR_PROPERTIES request) {
    // An allocator refuses an alignment of 0: 1 means "no alignment wanted".
    if (request.cbAlign == 0) request.cbAlign = 1;
    HRESULT hr = DecideBufferSize(allocator, &request);
    // FALSE tells the input that the samples are not read-only. The allocator is stored only once
    // both sides have accepted it.
    if (SUCCEEDED(hr)) hr = input->NotifyAllocator(allocator, FALSE);
    if (FAILED(hr)) return hr;
    allocator_.Assign(allocator);
    return S_OK;
}

HRESULT CBaseOutputPin::DecideAllocator(IMemInputPin* input) {
    ALLOCATOR_PROPERTIES request{};
    input->GetAllocatorRequirements(&request);  // optional: zeros when the input has no wishes

    // The input pin's own allocator first, then a standard memory allocator of ours.
    ComPtr<IMemAllocator> allocator;
    HRESULT hr = input->GetAllocator(allocator.Put());
    if (SUCCEEDED(hr) && allocator) {
        hr = TryAllocator(input, allocator.Get(), request);
        if (SUCCEEDED(hr)) return S_OK;
    }
    hr = CoCreateInstance(CLSID_MemoryAllocator, nullptr, CLSCTX_INPROC_SERVER, IID_IMemAllocator, allocator.PutVoid());
    if (FAILED(hr)) return hr;
    return TryAllocator(input, allocator.Get(), request);
}

HRESULT CBaseOutputPin::Active() { return allocator_ ? allocator_->Commit() : VFW_E_NO_ALLOCATOR; }

// Ends a wait in GetDeliveryBuffer, without which a streaming thread blocked there could not
// finish.
HRESULT CBaseOutputPin::Inactive() { return allocator_ ? allocator_->Decommit() : VFW_E_NO_ALLOCATOR; }

HRESULT CBaseOutputPin::GetDeliveryBuffer(IMediaSample** sample) {
    if (!allocator_) return VFW_E_NO_ALLOCATOR;
    // With flags of 0 this blocks until a sample is free; the caller must release the sample it
    // gets.
    return allocator_->GetBuffer(sample, nullptr, nullptr, 0);
}

HRESULT CBaseOutputPin::Deliver(IMediaSample* sample) {
    if (!input_) return VFW_E_NOT_CONNECTED;
    return input_->Receive(sample);
}

HRESULT CBaseOutputPin::DeliverEndOfStream() {
    IPin* peer = GetConnected();
    return peer ? peer->EndOfStream() : VFW_E_NOT_CONNECTED;
}

}  // namespace ov::camfeed
