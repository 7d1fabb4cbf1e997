#pragma once
#include "camfeed/base/Unknown.h"

namespace ov::camfeed {

// One creatable class of the module: its class id and how to make one.
struct FactoryTemplate {
    const wchar_t* name;
    const CLSID* clsid;
    CUnknown* (*create)(IUnknown* outer, HRESULT* hr);
};

// The module's table; defined once by the module that holds the classes.
extern const FactoryTemplate g_factoryTemplates[];
extern const int g_factoryTemplateCount;

// IClassFactory over one table entry.
class CClassFactory : public IClassFactory {
public:
    explicit CClassFactory(const FactoryTemplate& entry);
    virtual ~CClassFactory() = default;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** out) override;
    HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override;

    // Server locks and live factories.
    static LONG Locks();

private:
    const FactoryTemplate& entry_;
    std::atomic<ULONG> refs_{1};
};

// Bodies of the exports DllGetClassObject and DllCanUnloadNow.
HRESULT GetClassObjectFromTable(REFCLSID clsid, REFIID iid, void** out);
HRESULT CanUnloadNow();

}  // namespace ov::camfeed
