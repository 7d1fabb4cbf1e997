#pragma once
// Makes a present device of a setup class appear for the scans, and removes it again.
#include <windows.h>
#include <setupapi.h>
#include <string>

namespace ov::device::test {

// The system's portable-device class, which a fresh Wine prefix does not know.
inline void EnsureWpdClass() {
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE,
                        "System\\CurrentControlSet\\Control\\Class\\{EEC5AD98-8080-425F-922A-DABF3DE3F69A}", 0, nullptr,
                        0, KEY_WRITE, nullptr, &key, nullptr) == ERROR_SUCCESS) {
        RegSetValueExA(key, "Class", 0, REG_SZ, reinterpret_cast<const BYTE*>("WPD"), 4);
        RegCloseKey(key);
    }
}

class TestDeviceNode {
public:
    TestDeviceNode(const char* className, const std::string& instanceId, const std::string& hardwareId) {
        EnsureWpdClass();
        GUID guid{};
        DWORD found = 0;
        if (!SetupDiClassGuidsFromNameA(className, &guid, 1, &found) || found == 0) return;
        set_ = SetupDiCreateDeviceInfoList(&guid, nullptr);
        if (set_ == INVALID_HANDLE_VALUE) return;
        data_.cbSize = sizeof data_;
        if (!SetupDiCreateDeviceInfoA(set_, instanceId.c_str(), &guid, nullptr, nullptr, 0, &data_)) {
            // Left over from an earlier run: open it instead.
            if (!SetupDiOpenDeviceInfoA(set_, instanceId.c_str(), nullptr, 0, &data_)) return;
        }
        std::string ids = hardwareId;
        ids.push_back('\0');
        ids.push_back('\0');
        if (!SetupDiSetDeviceRegistryPropertyA(set_, &data_, SPDRP_HARDWAREID, reinterpret_cast<const BYTE*>(ids.data()),
                                               static_cast<DWORD>(ids.size())))
            return;
        SetupDiRegisterDeviceInfo(set_, &data_, 0, nullptr, nullptr, nullptr);
        ok_ = true;
    }
    ~TestDeviceNode() { Remove(); }
    TestDeviceNode(const TestDeviceNode&) = delete;
    TestDeviceNode& operator=(const TestDeviceNode&) = delete;

    bool Ok() const { return ok_; }
    void Remove() {
        if (set_ == INVALID_HANDLE_VALUE) return;
        if (ok_) SetupDiRemoveDevice(set_, &data_);
        SetupDiDestroyDeviceInfoList(set_);
        set_ = INVALID_HANDLE_VALUE;
        ok_ = false;
    }

private:
    HDEVINFO set_ = INVALID_HANDLE_VALUE;
    SP_DEVINFO_DATA data_{};
    bool ok_ = false;
};

}  // namespace ov::device::test
