#pragma once
#include "camfeed/base/ComPtr.h"
#include "camfeed/base/Unknown.h"
#include "os/CriticalSection.h"
#include <strmif.h>
#include <vfwmsgs.h>
#include <string>

namespace ov::camfeed {

class CBasePin;

// IBaseFilter with the stopped / paused / running state machine. A derived filter supplies its pins
// and the lock that guards the state (shared with its pins).
class CBaseFilter : public CUnknown, public IBaseFilter {
public:
    CBaseFilter(IUnknown* outer, ov::os::CriticalSection* lock, REFCLSID clsid);
    ~CBaseFilter() override;

    OV_DECLARE_IUNKNOWN
    HRESULT STDMETHODCALLTYPE NonDelegatingQueryInterface(REFIID iid, void** out) override;

    virtual int GetPinCount() = 0;
    // Borrowed pointer, null when n is out of range.
    virtual CBasePin* GetPin(int n) = 0;

    // IPersist
    HRESULT STDMETHODCALLTYPE GetClassID(CLSID* clsid) override;
    // IMediaFilter
    HRESULT STDMETHODCALLTYPE Stop() override;
    HRESULT STDMETHODCALLTYPE Pause() override;
    HRESULT STDMETHODCALLTYPE Run(REFERENCE_TIME start) override;
    HRESULT STDMETHODCALLTYPE GetState(DWORD timeoutMs, FILTER_STATE* state) override;
    HRESULT STDMETHODCALLTYPE SetSyncSource(IReferenceClock* clock) override;
    HRESULT STDMETHODCALLTYPE GetSyncSource(IReferenceClock** clock) override;
    // IBaseFilter
    HRESULT STDMETHODCALLTYPE EnumPins(IEnumPins** pins) override;
    HRESULT STDMETHODCALLTYPE FindPin(LPCWSTR id, IPin** pin) override;
    HRESULT STDMETHODCALLTYPE QueryFilterInfo(FILTER_INFO* info) override;
    HRESULT STDMETHODCALLTYPE JoinFilterGraph(IFilterGraph* graph, LPCWSTR name) override;
    HRESULT STDMETHODCALLTYPE QueryVendorInfo(LPWSTR* info) override;

    bool IsStopped() const { return state_ == State_Stopped; }
    ov::os::CriticalSection& StateLock() { return *lock_; }
    // The graph the filter is in (not referenced: the graph owns the filter); null outside one.
    IFilterGraph* Graph() const { return graph_; }
    // Passes an event to the graph's event sink; E_NOTIMPL outside a graph.
    HRESULT NotifyEvent(long code, LONG_PTR param1, LONG_PTR param2);
    // The stream time now (the clock's time less the start of the run) while the filter runs with a
    // clock; false otherwise. Takes only a lock of its own: the streaming thread asks while a Stop that
    // holds the state lock waits for that thread to end.
    bool StreamTime(REFERENCE_TIME* now);

protected:
    // Every change of the state goes through here (under the state lock), so StreamTime follows it.
    void SetState(FILTER_STATE state);

    ov::os::CriticalSection* lock_;
    FILTER_STATE state_ = State_Stopped;
    REFERENCE_TIME start_ = 0;

private:
    CLSID clsid_;
    ComPtr<IReferenceClock> clock_;
    ov::os::CriticalSection runLock_;
    ComPtr<IReferenceClock> runClock_;  // guarded by runLock_: the clock of the run under way, if any
    REFERENCE_TIME runStart_ = 0;       // guarded by runLock_
    IFilterGraph* graph_ = nullptr;
    IMediaEventSink* sink_ = nullptr;  // not referenced, like the graph
    std::wstring name_;
};

}  // namespace ov::camfeed
