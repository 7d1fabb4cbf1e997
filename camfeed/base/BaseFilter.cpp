/*
 * Runs the filter's stopped, paused and running states and answers the graph's questions about its
 * pins, clock and name. Leaving the stopped state activates the connected pins, and Stop
 * deactivates them, both under the state lock shared with the pins. SetState also publishes the
 * run's clock and start time under a second lock, from which StreamTime reads, so a streaming
 * thread can ask for the time while Stop holds the state lock and waits for it.
 */
#include "camfeed/base/BaseFilter.h"
#include "camfeed/base/BasePin.h"
#include "camfeed/base/EnumPins.h"
#include <new>

namespace ov::camfeed {

using Guard = ov::os::LockGuard<ov::os::CriticalSection>;

CBaseFilter::CBaseFilter(IUnknown* outer, ov::os::CriticalSection* lock, REFCLSID clsid)
    : CUnknown(outer), lock_(lock), clsid_(clsid) {}

CBaseFilter::~CBaseFilter() = default;

HRESULT STDMETHODCALLTYPE CBaseFilter::NonDelegatingQueryInterface(REFIID iid, void** out) {
    if (!out) return E_POINTER;
    if (iid == IID_IBaseFilter || iid == IID_IMediaFilter || iid == IID_IPersist)
        return GetInterface(static_cast<IBaseFilter*>(this), out);
    return CUnknown::NonDelegatingQueryInterface(iid, out);
}

HRESULT STDMETHODCALLTYPE CBaseFilter::GetClassID(CLSID* clsid) {
    if (!clsid) return E_POINTER;
    *clsid = clsid_;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CBaseFilter::Stop() {
    Guard guard(*lock_);
    HRESULT result = S_OK;
    if (state_ != State_Stopped) {
        for (int i = 0; i < GetPinCount(); ++i) {
            CBasePin* pin = GetPin(i);
            if (pin && pin->IsConnected()) {
                HRESULT hr = pin->Inactive();
                // The first failure is kept for the caller, but the loop goes on so that the
                // remaining connected pins are deactivated too.
                if (FAILED(hr) && SUCCEEDED(result)) result = hr;
            }
        }
    }
    SetState(State_Stopped);
    return result;
}

HRESULT STDMETHODCALLTYPE CBaseFilter::Pause() {
    Guard guard(*lock_);
    // Pins start only when coming from stopped. From running, just the state changes and the pins
    // stay active.
    if (state_ == State_Stopped) {
        for (int i = 0; i < GetPinCount(); ++i) {
            CBasePin* pin = GetPin(i);
            if (pin && pin->IsConnected()) {
                HRESULT hr = pin->Active();
                if (FAILED(hr)) return hr;
            }
        }
    }
    SetState(State_Paused);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CBaseFilter::Run(REFERENCE_TIME start) {
    Guard guard(*lock_);
    // Stored before SetState, which copies it into runStart_.
    start_ = start;
    if (state_ == State_Stopped) {
        // Pause takes the state lock again on the same thread, so that lock has to be recursive.
        HRESULT hr = Pause();
        if (FAILED(hr)) return hr;
    }
    SetState(State_Running);
    return S_OK;
}

void CBaseFilter::SetState(FILTER_STATE state) {
    state_ = state;
    Guard guard(runLock_);
    if (state == State_Running) {
        runClock_.Assign(clock_.Get());
        runStart_ = start_;
    } else {
        // With no run clock, StreamTime returns false while paused or stopped.
        runClock_.Reset();
    }
}

bool CBaseFilter::StreamTime(REFERENCE_TIME* now) {
    ComPtr<IReferenceClock> clock;
    REFERENCE_TIME start = 0;
    {
        Guard guard(runLock_);
        // Copied out so that GetTime, a call into foreign code, is made without holding runLock_.
        // A clock at 5,000,000 with a start of 3,000,000 gives a stream time of 2,000,000, or 0.2
        // s.
        clock.Assign(runClock_.Get());
        start = runStart_;
    }
    REFERENCE_TIME time = 0;
    if (!clock || !now || FAILED(clock->GetTime(&time))) return false;
    *now = time - start;
    return true;
}

// The timeout goes unused: the transitions finish inside Stop, Pause and Run, so there is no
// pending state to wait for.
HRESULT STDMETHODCALLTYPE CBaseFilter::GetState(DWORD, FILTER_STATE* state) {
    if (!state) return E_POINTER;
    *state = state_;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CBaseFilter::SetSyncSource(IReferenceClock* clock) {
    Guard guard(*lock_);
    // StreamTime does not see this clock until the next SetState(State_Running) copies it to
    // runClock_.
    clock_.Assign(clock);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CBaseFilter::GetSyncSource(IReferenceClock** clock) {
    if (!clock) return E_POINTER;
    Guard guard(*lock_);
    *clock = clock_.CopyOut();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CBaseFilter::EnumPins(IEnumPins** pins) {
    if (!pins) return E_POINTER;
    auto* e = new (std::nothrow) CEnumPins(this, 0);
    if (!e) {
        *pins = nullptr;
        return E_OUTOFMEMORY;
    }
    return GetInterface(static_cast<IEnumPins*>(e), reinterpret_cast<void**>(pins));
}

HRESULT STDMETHODCALLTYPE CBaseFilter::FindPin(LPCWSTR id, IPin** pin) {
    if (!pin || !id) return E_POINTER;
    *pin = nullptr;
    Guard guard(*lock_);
    for (int i = 0; i < GetPinCount(); ++i) {
        CBasePin* p = GetPin(i);
        // A pin's id is its name, so names must be unique within the filter for FindPin to reach
        // them all.
        if (p && p->Name() == id) return GetInterface(static_cast<IPin*>(p), reinterpret_cast<void**>(pin));
    }
    return VFW_E_NOT_FOUND;
}

HRESULT STDMETHODCALLTYPE CBaseFilter::QueryFilterInfo(FILTER_INFO* info) {
    if (!info) return E_POINTER;
    // Cuts a long name to 127 characters plus the terminator.
    lstrcpynW(info->achName, name_.c_str(), MAX_FILTER_NAME);
    info->pGraph = graph_;
    // The caller receives a counted reference to the graph and must release it.
    if (graph_) graph_->AddRef();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CBaseFilter::JoinFilterGraph(IFilterGraph* graph, LPCWSTR name) {
    Guard guard(*lock_);
    graph_ = graph;
    // Cleared first, so that after leaving a graph NotifyEvent returns E_NOTIMPL instead of
    // calling the old sink.
    sink_ = nullptr;
    if (graph) {
        // Held without a reference: the graph holds the filter, and a reference back would be a cycle.
        if (SUCCEEDED(graph->QueryInterface(IID_IMediaEventSink, reinterpret_cast<void**>(&sink_))))
            sink_->Release();
        else
            sink_ = nullptr;
    }
    name_ = name ? name : L"";
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CBaseFilter::QueryVendorInfo(LPWSTR*) { return E_NOTIMPL; }

HRESULT CBaseFilter::NotifyEvent(long code, LONG_PTR param1, LONG_PTR param2) {
    IMediaEventSink* sink = sink_;
    if (!sink) return E_NOTIMPL;
    return sink->Notify(code, param1, param2);
}

}  // namespace ov::camfeed
