#pragma once
#include "camfeed/base/ComPtr.h"
#include "camfeed/base/Unknown.h"
#include <strmif.h>

namespace ov::camfeed {

class CBaseFilter;

// Walks a filter's pins; holds a reference on the filter while it lives.
class CEnumPins : public CUnknown, public IEnumPins {
public:
    CEnumPins(CBaseFilter* filter, int position);
    ~CEnumPins() override;

    OV_DECLARE_IUNKNOWN
    HRESULT STDMETHODCALLTYPE NonDelegatingQueryInterface(REFIID iid, void** out) override;

    HRESULT STDMETHODCALLTYPE Next(ULONG count, IPin** pins, ULONG* fetched) override;
    HRESULT STDMETHODCALLTYPE Skip(ULONG count) override;
    HRESULT STDMETHODCALLTYPE Reset() override;
    HRESULT STDMETHODCALLTYPE Clone(IEnumPins** clone) override;

private:
    ComPtr<CBaseFilter> filter_;
    int position_;
};

}  // namespace ov::camfeed
