// The module file CamletB.tnx binds the transport only from its own folder and lets it go at close.
// This program never loads the transport itself, so what is loaded is what the module loaded.
#include "device/DeviceWatcher.h"
#include "device/plover/records/DevCtrlRecords.h"
#include "os/ModulePath.h"
#include <gtest/gtest.h>
#include <windows.h>
#include <string>

namespace {

std::wstring LoadedPath(const wchar_t* name) {
    HMODULE m = GetModuleHandleW(name);
    if (!m) return {};
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(m, path, MAX_PATH);
    return path;
}

struct LoadedModule {
    HMODULE module = nullptr;
    ov::OvDevCtrlEntryProc entry = nullptr;
    explicit LoadedModule(const std::wstring& path) {
        module = LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
        if (module)
            entry = reinterpret_cast<ov::OvDevCtrlEntryProc>(
                reinterpret_cast<void*>(GetProcAddress(module, "OvDevCtrlEntry")));
    }
    ~LoadedModule() {
        if (module) FreeLibrary(module);
    }
};

}  // namespace

TEST(ModuleFile, TheTransportBesideTheModuleIsLoadedAtOpenAndUnloadedAtClose) {
    const std::wstring bin = ov::os::ThisModuleFolder();
    ASSERT_EQ(LoadedPath(L"OvtPTP.dll"), L"");
    LoadedModule camlet(bin + L"\\CamletB.tnx");
    ASSERT_TRUE(camlet.entry);

    ov::ModuleOpenRecord open{camlet.module};
    ASSERT_EQ(camlet.entry(ov::kOvDevCtrl_OpenModule, &open), 0u);
    EXPECT_EQ(LoadedPath(L"OvtPTP.dll"), bin + L"\\OvtPTP.dll");
    WNDCLASSW wc;
    EXPECT_TRUE(GetClassInfoW(camlet.module, ov::device::DeviceWatcher::kWindowClass, &wc));
    EXPECT_EQ(camlet.entry(ov::kOvDevCtrl_OpenModule, &open), 0x0AF50037u);
    EXPECT_EQ(camlet.entry(21, nullptr), 0x02F300BCu);

    EXPECT_EQ(camlet.entry(ov::kOvDevCtrl_CloseModule, nullptr), 0u);
    EXPECT_EQ(LoadedPath(L"OvtPTP.dll"), L"");
    EXPECT_FALSE(GetClassInfoW(camlet.module, ov::device::DeviceWatcher::kWindowClass, &wc));
    EXPECT_EQ(camlet.entry(ov::kOvDevCtrl_CloseModule, nullptr), 0x03F30027u);
}

TEST(ModuleFile, AModuleWithoutTheTransportBesideItFailsCleanly) {
    // A copy of the module in a folder without the transport, while this program's folder (and the
    // current directory) hold one: the search order would find it, the module must not.
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const std::wstring folder = std::wstring(temp) + L"ov_module_alone_" + std::to_wstring(GetCurrentProcessId());
    CreateDirectoryW(folder.c_str(), nullptr);
    const std::wstring copy = folder + L"\\CamletB.tnx";
    ASSERT_TRUE(CopyFileW((ov::os::ThisModuleFolder() + L"\\CamletB.tnx").c_str(), copy.c_str(), FALSE));
    ASSERT_NE(GetFileAttributesW((ov::os::ThisModuleFolder() + L"\\OvtPTP.dll").c_str()), INVALID_FILE_ATTRIBUTES);
    SetCurrentDirectoryW(ov::os::ThisModuleFolder().c_str());
    {
        LoadedModule alone(copy);
        ASSERT_TRUE(alone.entry);
        ov::ModuleOpenRecord open{alone.module};
        for (int attempt = 0; attempt < 2; ++attempt) {
            EXPECT_EQ(alone.entry(ov::kOvDevCtrl_OpenModule, &open), 0x04F50057u);
            EXPECT_EQ(LoadedPath(L"OvtPTP.dll"), L"");
            WNDCLASSW wc;
            EXPECT_FALSE(GetClassInfoW(alone.module, ov::device::DeviceWatcher::kWindowClass, &wc));
            EXPECT_EQ(alone.entry(ov::kOvDevCtrl_GetDeviceList, nullptr), 0x03F30027u);
            EXPECT_EQ(alone.entry(ov::kOvDevCtrl_CloseModule, nullptr), 0x03F30027u);
        }
    }
    DeleteFileW(copy.c_str());
    RemoveDirectoryW(folder.c_str());
}
