#include "camfeed/FilterRegistration.h"
#include "camfeed/FilterIds.h"
#include "camfeed/base/ComPtr.h"
#include "camfeed/base/ComServerRegistration.h"
#include "os/ModulePath.h"
#include <dshow.h>
#include <uuids.h>

namespace ov::camfeed {

namespace {

constexpr DWORD kMerit = 0x200000;  // MERIT_DO_NOT_USE: listed as a device, never picked by intelligent connect

const REGPINTYPES kPinTypes[] = {{&MEDIATYPE_Video, &MEDIASUBTYPE_RGB24}};

const REGFILTERPINS kPins[] = {{
    const_cast<LPWSTR>(kOutputPinName),
    FALSE,        // not rendered
    TRUE,         // output
    FALSE,        // not zero
    FALSE,        // not many
    &CLSID_NULL,  // connects to any filter
    nullptr,      // and to no named pin
    1,
    kPinTypes,
}};

HRESULT RegisterInMapper(bool registering) {
    ComPtr<IFilterMapper2> mapper;
    HRESULT hr =
        CoCreateInstance(CLSID_FilterMapper2, nullptr, CLSCTX_INPROC_SERVER, IID_IFilterMapper2, mapper.PutVoid());
    if (FAILED(hr)) return hr;
    if (registering) {
        REGFILTER2 filter{};
        filter.dwVersion = 1;
        filter.dwMerit = kMerit;
        filter.cPins = 1;
        filter.rgPins = kPins;
        hr = mapper->RegisterFilter(CLSID_OrvelLivefeed, kFilterName, nullptr, &CLSID_VideoInputDeviceCategory, nullptr,
                                    &filter);
    } else {
        hr = mapper->UnregisterFilter(&CLSID_VideoInputDeviceCategory, nullptr, CLSID_OrvelLivefeed);
    }
    return hr;
}

}  // namespace

HRESULT RegisterFilterServer(bool registering) {
    // The full wide path: a path cut short or squeezed through the ANSI code page would register a
    // server that cannot be found.
    SetLastError(ERROR_SUCCESS);
    const std::wstring path = ov::os::ThisModulePath();
    if (path.empty()) {
        DWORD error = GetLastError();
        return HRESULT_FROM_WIN32(error != ERROR_SUCCESS ? error : ERROR_FILENAME_EXCED_RANGE);
    }
    const HRESULT init = CoInitialize(nullptr);
    HRESULT hr = init == RPC_E_CHANGED_MODE ? S_OK : init;
    if (registering && SUCCEEDED(hr)) hr = RegisterComServer(CLSID_OrvelLivefeed, kFilterName, path, L"Both");
    if (SUCCEEDED(hr)) {
        hr = RegisterInMapper(registering);
        if (!registering && SUCCEEDED(hr)) hr = UnregisterComServer(CLSID_OrvelLivefeed);
    }
    CoFreeUnusedLibraries();
    if (SUCCEEDED(init)) CoUninitialize();
    return hr;
}

}  // namespace ov::camfeed
