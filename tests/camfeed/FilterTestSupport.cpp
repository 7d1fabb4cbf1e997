/*
 * Registers the filter DLL before the first test and unregisters it after the last, and gives the
 * tests helpers to find the DLL, call its exports, read the registry and create the filter.
 * Creating the filter through COM relies on that registration, so these helpers belong inside
 * running tests, not in static initialisers.
 */
#include "FilterTestSupport.h"
#include "camfeed/FilterIds.h"
#include <gtest/gtest.h>
#include <cstdlib>

namespace {
HMODULE g_dll = nullptr;

// COM for the whole run, and the filter registered in the test prefix from start to end, as a
// setup program would do it (LoadLibrary + DllRegisterServer; DllUnregisterServer at the end).
class FilterEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
        g_dll = LoadLibraryW(FilterDllPath().c_str());
        ASSERT_NE(g_dll, nullptr) << "cannot load ovlivefeed.ax";
        ASSERT_EQ(CallExport(g_dll, "DllRegisterServer"), S_OK);
    }
    // The order matters: the unregister export lives in the DLL, so it has to run before
    // FreeLibrary, and COM closes last. A DLL that never loaded is skipped.
    void TearDown() override {
        if (g_dll) {
            EXPECT_EQ(CallExport(g_dll, "DllUnregisterServer"), S_OK);
            FreeLibrary(g_dll);
        }
        CoUninitialize();
    }
};
// Runs during static initialisation, before main starts the tests; googletest takes ownership of
// the object and deletes it.
const auto* g_environment = ::testing::AddGlobalTestEnvironment(new FilterEnvironment);
}  // namespace

std::wstring FilterDllPath() {
    wchar_t buffer[MAX_PATH * 4] = {};
    DWORD n = GetEnvironmentVariableW(L"OV_BIN_DIR", buffer, MAX_PATH * 4);
    std::wstring folder;
    // The call returns 0 for an unset variable and the needed size for one that does not fit; both
    // cases fall back to the folder of the test program.
    if (n > 0 && n < MAX_PATH * 4) {
        folder.assign(buffer, n);
    } else {
        n = GetModuleFileNameW(nullptr, buffer, MAX_PATH * 4);
        folder.assign(buffer, n);
        folder = folder.substr(0, folder.find_last_of(L"\\/"));
    }
    // The build folder comes as a Unix path: Wine maps it through drive Z:.
    if (!folder.empty() && folder[0] == L'/') {
        std::wstring dos = L"Z:" + folder;
        for (auto& c : dos)
            if (c == L'/') c = L'\\';
        folder = dos;
    }
    wchar_t full[MAX_PATH * 4] = {};
    std::wstring path = folder + L"\\ovlivefeed.ax";
    DWORD m = GetFullPathNameW(path.c_str(), MAX_PATH * 4, full, nullptr);
    return m ? std::wstring(full, m) : path;
}

HMODULE FilterDll() { return g_dll; }

HRESULT CallExport(HMODULE dll, const char* name) {
    using Fn = HRESULT(STDAPICALLTYPE*)();
    auto fn = reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(dll, name)));
    // A missing export gives E_NOTIMPL instead of a call through null, so a check for S_OK fails
    // cleanly.
    return fn ? fn() : E_NOTIMPL;
}

std::wstring ReadRegString(HKEY root, const std::wstring& key, const wchar_t* value) {
    wchar_t data[4096] = {};
    // One character is held back so that the zeroed buffer keeps its terminator. A value too long
    // for the buffer reads as empty, like a missing one.
    DWORD bytes = sizeof(data) - sizeof(wchar_t);
    DWORD type = 0;
    if (RegGetValueW(root, key.c_str(), value, RRF_RT_REG_SZ, &type, data, &bytes) != ERROR_SUCCESS) return {};
    return data;
}

bool RegKeyExists(HKEY root, const std::wstring& key) {
    HKEY h = nullptr;
    if (RegOpenKeyExW(root, key.c_str(), 0, KEY_READ, &h) != ERROR_SUCCESS) return false;
    RegCloseKey(h);
    return true;
}

// A failure is recorded without ending the test, so the caller can receive an empty pointer.
ComPtr<IBaseFilter> CreateFilter() {
    ComPtr<IBaseFilter> filter;
    HRESULT hr = CoCreateInstance(ov::camfeed::CLSID_OrvelLivefeed, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter,
                                  filter.PutVoid());
    EXPECT_EQ(hr, S_OK);
    return filter;
}

ComPtr<IPin> OutputPin(IBaseFilter* filter) {
    ComPtr<IPin> pin;
    EXPECT_EQ(filter->FindPin(L"Output", pin.Put()), S_OK);
    return pin;
}
