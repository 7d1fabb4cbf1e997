/*
 * Counts the references of COM objects that may be aggregated, and the objects alive in the
 * module. Only IID_IUnknown is answered here, with the object's own non-delegating side.
 */
#include "camfeed/base/Unknown.h"

namespace ov::camfeed {

namespace {
std::atomic<LONG> g_liveObjects{0};
}

CUnknown::CUnknown(IUnknown* outer)
    : owner_(outer ? outer : reinterpret_cast<IUnknown*>(static_cast<INonDelegatingUnknown*>(this))) {
    ++g_liveObjects;
}

CUnknown::~CUnknown() { --g_liveObjects; }

LONG CUnknown::LiveObjects() { return g_liveObjects.load(); }

HRESULT STDMETHODCALLTYPE CUnknown::NonDelegatingQueryInterface(REFIID iid, void** out) {
    if (!out) return E_POINTER;
    if (iid == IID_IUnknown)
        return GetInterface(reinterpret_cast<IUnknown*>(static_cast<INonDelegatingUnknown*>(this)), out);
    *out = nullptr;
    return E_NOINTERFACE;
}

// The count starts at 0, so a new object's creator has to take the first reference.
ULONG STDMETHODCALLTYPE CUnknown::NonDelegatingAddRef() { return ++refs_; }

ULONG STDMETHODCALLTYPE CUnknown::NonDelegatingRelease() {
    // Kept in a local because refs_ is gone after the delete.
    ULONG left = --refs_;
    if (left == 0) {
        // Guards against a re-entrant release from the destructor.
        refs_ = 1;
        delete this;
    }
    return left;
}

HRESULT GetInterface(IUnknown* itf, void** out) {
    if (!out) return E_POINTER;
    *out = itf;
    // Added through the interface handed out, so a delegating one counts on its owner.
    itf->AddRef();
    return S_OK;
}

}  // namespace ov::camfeed
