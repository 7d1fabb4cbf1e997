#pragma once
#include "camfeed/base/ComPtr.h"
#include "camfeed/base/Unknown.h"
#include <strmif.h>

namespace ov::camfeed {

class CBasePin;

// Walks a pin's preferred media types (GetMediaType by position); holds a reference on the pin.
class CEnumMediaTypes : public CUnknown, public IEnumMediaTypes {
public:
    CEnumMediaTypes(CBasePin* pin, int position);
    ~CEnumMediaTypes() override;

    OV_DECLARE_IUNKNOWN
    HRESULT STDMETHODCALLTYPE NonDelegatingQueryInterface(REFIID iid, void** out) override;

    HRESULT STDMETHODCALLTYPE Next(ULONG count, AM_MEDIA_TYPE** types, ULONG* fetched) override;
    HRESULT STDMETHODCALLTYPE Skip(ULONG count) override;
    HRESULT STDMETHODCALLTYPE Reset() override;
    HRESULT STDMETHODCALLTYPE Clone(IEnumMediaTypes** clone) override;

private:
    ComPtr<CBasePin> pin_;
    int position_;
};

}  // namespace ov::camfeed
