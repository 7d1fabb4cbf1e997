/*
 * Creates COM objects from the module's class table and tells whether the module may be unloaded.
 * GetClassObjectFromTable finds the entry for a class id and returns a factory, whose
 * CreateInstance calls the entry's create function. g_locks counts live factories together with
 * LockServer calls, and CanUnloadNow needs both it and the live object count at zero.
 */
#include "camfeed/base/ClassFactory.h"
#include <new>

namespace ov::camfeed {

namespace {
std::atomic<LONG> g_locks{0};
}

CClassFactory::CClassFactory(const FactoryTemplate& entry) : entry_(entry) { ++g_locks; }

LONG CClassFactory::Locks() { return g_locks.load(); }

HRESULT STDMETHODCALLTYPE CClassFactory::QueryInterface(REFIID iid, void** out) {
    if (!out) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IClassFactory) return GetInterface(this, out);
    *out = nullptr;
    return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE CClassFactory::AddRef() { return ++refs_; }

ULONG STDMETHODCALLTYPE CClassFactory::Release() {
    ULONG left = --refs_;
    if (left == 0) {
        --g_locks;
        delete this;
    }
    return left;
}

HRESULT STDMETHODCALLTYPE CClassFactory::CreateInstance(IUnknown* outer, REFIID iid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    // An aggregating caller must ask for the inner IUnknown.
    if (outer && iid != IID_IUnknown) return CLASS_E_NOAGGREGATION;
    HRESULT hr = S_OK;
    CUnknown* object = entry_.create(outer, &hr);
    if (!object) return FAILED(hr) ? hr : E_OUTOFMEMORY;
    // This reference keeps the object alive across the query. On success the caller's reference
    // remains after the release below; on failure the release gives up the one taken here.
    object->NonDelegatingAddRef();
    if (SUCCEEDED(hr)) hr = object->NonDelegatingQueryInterface(iid, out);
    object->NonDelegatingRelease();
    return hr;
}

HRESULT STDMETHODCALLTYPE CClassFactory::LockServer(BOOL lock) {
    if (lock)
        ++g_locks;
    else
        --g_locks;
    return S_OK;
}

HRESULT GetClassObjectFromTable(REFCLSID clsid, REFIID iid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (iid != IID_IUnknown && iid != IID_IClassFactory) return E_NOINTERFACE;
    for (int i = 0; i < g_factoryTemplateCount; ++i) {
        if (*g_factoryTemplates[i].clsid != clsid) continue;
        // The factory starts with one reference, which passes to the caller, so no AddRef follows.
        auto* factory = new (std::nothrow) CClassFactory(g_factoryTemplates[i]);
        if (!factory) return E_OUTOFMEMORY;
        *out = static_cast<IClassFactory*>(factory);
        return S_OK;
    }
    return CLASS_E_CLASSNOTAVAILABLE;
}

HRESULT CanUnloadNow() { return (CUnknown::LiveObjects() == 0 && CClassFactory::Locks() == 0) ? S_OK : S_FALSE; }

}  // namespace ov::camfeed
