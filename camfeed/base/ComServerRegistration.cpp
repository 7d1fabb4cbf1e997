/*
 * Writes and removes the registry entries that let COM find an in-process server.
 * RegisterComServer creates the class key first, then InprocServer32 beneath it, and stops at the
 * first failure; Key closes the opened handles on every way out.
 */
#include "camfeed/base/ComServerRegistration.h"
#include <objbase.h>

namespace ov::camfeed {

namespace {

// REG_SZ data is measured in bytes with the terminator: a value of "Both" takes (4 + 1) * 2 = 10.
// A null valueName sets the key's default value.
HRESULT SetString(HKEY key, const wchar_t* valueName, const std::wstring& value) {
    LONG rc = RegSetValueExW(key, valueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                             static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    return HRESULT_FROM_WIN32(rc);
}

class Key {
public:
    ~Key() {
        if (h_) RegCloseKey(h_);
    }
    HRESULT Create(HKEY parent, const std::wstring& path) {
        return HRESULT_FROM_WIN32(
            RegCreateKeyExW(parent, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &h_, nullptr));
    }
    HKEY Get() const { return h_; }

private:
    HKEY h_ = nullptr;
};

}  // namespace

std::wstring GuidText(REFGUID guid) {
    // A GUID text has 38 characters with its braces and 39 with the terminator, so it fits.
    wchar_t text[40] = {};
    StringFromGUID2(guid, text, 40);
    return text;
}

HRESULT RegisterComServer(REFCLSID clsid, const std::wstring& name, const std::wstring& serverPath,
                          const wchar_t* threadingModel) {
    const std::wstring classPath = L"CLSID\\" + GuidText(clsid);
    Key classKey, serverKey;
    HRESULT hr = classKey.Create(HKEY_CLASSES_ROOT, classPath);
    if (SUCCEEDED(hr)) hr = SetString(classKey.Get(), nullptr, name);
    if (SUCCEEDED(hr)) hr = serverKey.Create(classKey.Get(), L"InprocServer32");
    if (SUCCEEDED(hr)) hr = SetString(serverKey.Get(), nullptr, serverPath);
    if (SUCCEEDED(hr)) hr = SetString(serverKey.Get(), L"ThreadingModel", threadingModel);
    return hr;
}

HRESULT UnregisterComServer(REFCLSID clsid) {
    const std::wstring classPath = L"CLSID\\" + GuidText(clsid);
    LONG rc = RegDeleteTreeW(HKEY_CLASSES_ROOT, classPath.c_str());
    if (rc == ERROR_FILE_NOT_FOUND) return S_OK;
    if (rc != ERROR_SUCCESS) return HRESULT_FROM_WIN32(rc);
    // The tree delete may already have removed the key itself, so not finding it here still counts
    // as success.
    rc = RegDeleteKeyW(HKEY_CLASSES_ROOT, classPath.c_str());
    return (rc == ERROR_SUCCESS || rc == ERROR_FILE_NOT_FOUND) ? S_OK : HRESULT_FROM_WIN32(rc);
}

}  // namespace ov::camfeed
