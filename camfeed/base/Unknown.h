#pragma once
#include <windows.h>
#include <unknwn.h>
#include <atomic>

namespace ov::camfeed {

// The object's own IUnknown, separate from the one its interfaces delegate to, so that an
// aggregating outer object can own it. Same vtable layout as IUnknown.
struct INonDelegatingUnknown {
    virtual HRESULT STDMETHODCALLTYPE NonDelegatingQueryInterface(REFIID iid, void** out) = 0;
    virtual ULONG STDMETHODCALLTYPE NonDelegatingAddRef() = 0;
    virtual ULONG STDMETHODCALLTYPE NonDelegatingRelease() = 0;
};

// Reference-counted COM object base. Every live object counts against unloading the DLL.
class CUnknown : public INonDelegatingUnknown {
public:
    // outer: the aggregating object, or null when the object stands alone.
    explicit CUnknown(IUnknown* outer);
    virtual ~CUnknown();
    CUnknown(const CUnknown&) = delete;
    CUnknown& operator=(const CUnknown&) = delete;

    HRESULT STDMETHODCALLTYPE NonDelegatingQueryInterface(REFIID iid, void** out) override;
    ULONG STDMETHODCALLTYPE NonDelegatingAddRef() override;
    ULONG STDMETHODCALLTYPE NonDelegatingRelease() override;

    // The IUnknown every interface of this object reports to.
    IUnknown* Owner() const { return owner_; }
    // Objects alive in this module.
    static LONG LiveObjects();

private:
    IUnknown* owner_;
    std::atomic<ULONG> refs_{0};
};

// Hands out an interface pointer with a reference added.
HRESULT GetInterface(IUnknown* itf, void** out);

}  // namespace ov::camfeed

// The three IUnknown methods of a class deriving from CUnknown, routed to its owner.
#define OV_DECLARE_IUNKNOWN                                                     \
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override { \
        return Owner()->QueryInterface(iid, out);                               \
    }                                                                           \
    ULONG STDMETHODCALLTYPE AddRef() override { return Owner()->AddRef(); }     \
    ULONG STDMETHODCALLTYPE Release() override { return Owner()->Release(); }
