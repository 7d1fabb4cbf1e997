// Registration of the filter in the test prefix: COM server entries, the video-input category as the
// system device enumerator lists it, unregistration, and the server path as registered.
#include "FilterTestSupport.h"
#include "camfeed/FilterIds.h"
#include "camfeed/base/ComServerRegistration.h"
#include <gtest/gtest.h>
#include <uuids.h>
#include <cstring>
#include <vector>

using ov::camfeed::CLSID_OrvelLivefeed;

namespace {

// Checks the filter's registration from the outside: what the registry holds, what the device
// enumerator reports, and whether a listed device can be bound to a working filter. The tests
// share one registration and expect the build's DLL to be registered when they start. Those that
// unregister it or register a copy therefore register the build's DLL again before they end.
// Device lists are read afresh from the system each time, so they show the state after the latest
// export call.
const std::wstring kClassKey = L"CLSID\\" + ov::camfeed::GuidText(CLSID_OrvelLivefeed);

// One enumerated device with its properties copied out. A property that is absent or of another
// type leaves its field empty; the moniker is kept so that a test can bind the device later.
struct ListedDevice {
    std::wstring friendlyName;
    std::wstring clsid;
    std::vector<unsigned char> filterData;
    ComPtr<IMoniker> moniker;
};

// Every device the system device enumerator lists in the video-input category.
std::vector<ListedDevice> ListVideoInputDevices() {
    std::vector<ListedDevice> devices;
    ComPtr<ICreateDevEnum> devEnum;
    if (FAILED(CoCreateInstance(CLSID_SystemDeviceEnum, nullptr, CLSCTX_INPROC_SERVER, IID_ICreateDevEnum,
                                devEnum.PutVoid())))
        return devices;
    ComPtr<IEnumMoniker> monikers;
    // An empty category answers S_FALSE, which SUCCEEDED would accept although there is no
    // enumerator to use, hence the comparison with S_OK.
    if (devEnum->CreateClassEnumerator(CLSID_VideoInputDeviceCategory, monikers.Put(), 0) != S_OK) return devices;
    ComPtr<IMoniker> moniker;
    while (monikers->Next(1, moniker.Put(), nullptr) == S_OK) {
        ListedDevice device;
        ComPtr<IPropertyBag> bag;
        if (SUCCEEDED(moniker->BindToStorage(nullptr, nullptr, IID_IPropertyBag, bag.PutVoid()))) {
            VARIANT v;
            // An empty variant lets the bag choose the type, so each read is followed by a check
            // of vt. Clearing between reads frees the string or array and makes the variant empty
            // again for the next one.
            VariantInit(&v);
            if (SUCCEEDED(bag->Read(L"FriendlyName", &v, nullptr)) && v.vt == VT_BSTR) device.friendlyName = v.bstrVal;
            VariantClear(&v);
            if (SUCCEEDED(bag->Read(L"CLSID", &v, nullptr)) && v.vt == VT_BSTR) device.clsid = v.bstrVal;
            VariantClear(&v);
            if (SUCCEEDED(bag->Read(L"FilterData", &v, nullptr)) && v.vt == (VT_ARRAY | VT_UI1)) {
                void* data = nullptr;
                // The array's data may be touched only between access and unaccess, and the lock
                // must be gone before VariantClear can destroy the array.
                if (SUCCEEDED(SafeArrayAccessData(v.parray, &data))) {
                    auto* bytes = static_cast<unsigned char*>(data);
                    device.filterData.assign(bytes, bytes + v.parray->rgsabound[0].cElements);
                    SafeArrayUnaccessData(v.parray);
                }
            }
            VariantClear(&v);
        }
        // Moved only now, because the property bag above is bound through this moniker.
        device.moniker = std::move(moniker);
        devices.push_back(std::move(device));
    }
    return devices;
}

// The result points into the caller's vector, which must outlive it. A call on a temporary list is
// good only for a comparison with null.
const ListedDevice* FindOurs(const std::vector<ListedDevice>& devices) {
    for (const auto& d : devices)
        if (d.friendlyName == L"Orvel Livefeed") return &d;
    return nullptr;
}

// Reads four bytes in the machine's order, through memcpy as the offset need not be aligned. An
// offset too near the end gives 0 instead of reading past the data.
unsigned U32(const std::vector<unsigned char>& b, size_t at) {
    unsigned v = 0;
    if (at + 4 <= b.size()) std::memcpy(&v, b.data() + at, 4);
    return v;
}

// As U32, with an all-zero GUID when the data ends too early, so a bad offset fails the
// comparison.
GUID GuidAt(const std::vector<unsigned char>& b, size_t at) {
    GUID g{};
    if (at + sizeof(GUID) <= b.size()) std::memcpy(&g, b.data() + at, sizeof(GUID));
    return g;
}

}  // namespace

TEST(Registration, ComServerEntriesNameTheDllByItsFullPath) {
    EXPECT_EQ(ReadRegString(HKEY_CLASSES_ROOT, kClassKey, nullptr), L"Orvel Livefeed");
    // Room for 260 x 4 = 1040 characters, so a path longer than MAX_PATH is not cut short.
    wchar_t loaded[MAX_PATH * 4] = {};
    DWORD n = GetModuleFileNameW(FilterDll(), loaded, MAX_PATH * 4);
    ASSERT_GT(n, 0u);
    EXPECT_EQ(ReadRegString(HKEY_CLASSES_ROOT, kClassKey + L"\\InprocServer32", nullptr), std::wstring(loaded, n));
    EXPECT_EQ(ReadRegString(HKEY_CLASSES_ROOT, kClassKey + L"\\InprocServer32", L"ThreadingModel"), L"Both");
}

TEST(Registration, DeviceEnumeratorListsTheFilterAsAVideoInputDevice) {
    auto devices = ListVideoInputDevices();
    const ListedDevice* ours = FindOurs(devices);
    ASSERT_NE(ours, nullptr) << "Orvel Livefeed is not listed";
    EXPECT_EQ(ours->clsid, ov::camfeed::GuidText(CLSID_OrvelLivefeed));

    // The filter data: version 2, merit, one output pin with one type {Video, RGB24}.
    const auto& fd = ours->filterData;
    // 16 bytes of header, 24 for the pin and 16 for its media type make 56. The memcmp calls below
    // read without a bounds check and rely on this.
    ASSERT_GE(fd.size(), 56u);
    EXPECT_EQ(U32(fd, 0), 2u);
    EXPECT_EQ(U32(fd, 4), 0x200000u);
    EXPECT_EQ(U32(fd, 8), 1u);
    EXPECT_EQ(std::memcmp(fd.data() + 16, "0pi3", 4), 0);
    EXPECT_EQ(U32(fd, 20), unsigned(REG_PINFLAG_B_OUTPUT));
    EXPECT_EQ(U32(fd, 28), 1u);  // media types
    EXPECT_EQ(std::memcmp(fd.data() + 40, "0ty3", 4), 0);
    // Bytes 48 and 52 hold offsets from the start of the data, not the GUIDs themselves, so each
    // is read first and then followed.
    EXPECT_EQ(GuidAt(fd, U32(fd, 48)), MEDIATYPE_Video);
    EXPECT_EQ(GuidAt(fd, U32(fd, 52)), MEDIASUBTYPE_RGB24);

    // Applications bind the listed device to get the filter.
    ComPtr<IBaseFilter> filter;
    // Binding creates the filter through its registered class, so this also proves that the COM
    // entries and the category entry work together.
    ASSERT_EQ(ours->moniker->BindToObject(nullptr, nullptr, IID_IBaseFilter, filter.PutVoid()), S_OK);
    CLSID clsid{};
    EXPECT_EQ(filter->GetClassID(&clsid), S_OK);
    EXPECT_EQ(clsid, CLSID_OrvelLivefeed);
}

TEST(Registration, UnregisterRemovesEverythingAndRegisterBringsItBack) {
    ASSERT_EQ(CallExport(FilterDll(), "DllUnregisterServer"), S_OK);
    EXPECT_FALSE(RegKeyExists(HKEY_CLASSES_ROOT, kClassKey));
    // The class key and the category entry are separate registrations, so each is checked for
    // removal.
    EXPECT_EQ(FindOurs(ListVideoInputDevices()), nullptr);

    ASSERT_EQ(CallExport(FilterDll(), "DllRegisterServer"), S_OK);
    EXPECT_TRUE(RegKeyExists(HKEY_CLASSES_ROOT, kClassKey));
    EXPECT_NE(FindOurs(ListVideoInputDevices()), nullptr);
}

// A copy in a folder whose name the ANSI code page cannot hold, deeper than 260 characters:
// the registered server path is the whole wide path.
TEST(Registration, ServerPathIsTheWholeWidePath) {
    wchar_t temp[MAX_PATH] = {};
    ASSERT_GT(GetTempPathW(MAX_PATH, temp), 0u);
    std::wstring folder = std::wstring(temp) + L"ovlivefeed \u6d4b\u8bd5 \u00dc";
    std::vector<std::wstring> made;
    // A folder left by an earlier run counts as made and is recorded too, so it is removed at the
    // end. The list keeps creation order, parents first.
    auto makeFolder = [&made](const std::wstring& f) {
        if (CreateDirectoryW(f.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS) {
            made.push_back(f);
            return true;
        }
        return false;
    };
    ASSERT_TRUE(makeFolder(folder));
    // Each round adds 61 characters, keeping every single name short while the whole path grows:
    // from 60 characters it takes four rounds, 121, 182, 243, 304.
    while (folder.size() < 300) {
        folder += L"\\" + std::wstring(60, L'k');
        ASSERT_TRUE(makeFolder(folder));
    }
    const std::wstring copy = folder + L"\\ovlivefeed.ax";
    ASSERT_TRUE(CopyFileW(FilterDllPath().c_str(), copy.c_str(), FALSE));

    // A load failure is recorded without leaving the test, so the registration is still restored
    // and the folders removed below.
    HMODULE dll = LoadLibraryW(copy.c_str());
    if (dll) {
        EXPECT_EQ(CallExport(dll, "DllRegisterServer"), S_OK);
        EXPECT_EQ(ReadRegString(HKEY_CLASSES_ROOT, kClassKey + L"\\InprocServer32", nullptr), copy);
        // Unloaded before the clean-up, since Windows does not delete the file of a loaded DLL.
        FreeLibrary(dll);
    } else {
        ADD_FAILURE() << "the copy did not load: " << GetLastError();
    }
    // Back to the build's own DLL for the other tests.
    EXPECT_EQ(CallExport(FilterDll(), "DllRegisterServer"), S_OK);
    DeleteFileW(copy.c_str());
    // Innermost folder first, because RemoveDirectoryW removes only empty folders.
    for (auto it = made.rbegin(); it != made.rend(); ++it) RemoveDirectoryW(it->c_str());
}
