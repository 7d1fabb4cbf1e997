#pragma once
// Makes a present device of a setup class appear for the scans, and removes it again.
#include <windows.h>
#include <setupapi.h>
#include <string>

namespace ov::device::test {

// A setup class of the tests' own: scans of it see only the devices these tests put there, whatever
// other tests running beside them plug into the system's camera classes. The programs that use it hold
// ctest's RESOURCE_LOCK ov_present_camera: one's camera node would show in the other's scans, and adding
// or removing a node changes the device list that scans of the camera classes walk at the same time.
inline constexpr char kTestCameraClass[] = "OvTestCameras";

inline void EnsureTestCameraClass() {
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE,
                        "System\\CurrentControlSet\\Control\\Class\\{5A1B7C3D-0F2E-4D6A-9B8C-7E6F5D4C3B2A}", 0, nullptr,
                        0, KEY_WRITE, nullptr, &key, nullptr) == ERROR_SUCCESS) {
        RegSetValueExA(key, "Class", 0, REG_SZ, reinterpret_cast<const BYTE*>(kTestCameraClass),
                       sizeof kTestCameraClass);
        RegCloseKey(key);
    }
}

class TestDeviceNode {
public:
    TestDeviceNode(const char* className, const std::string& instanceId, const std::string& hardwareId) {
        EnsureTestCameraClass();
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
        if (!SetupDiSetDeviceRegistryPropertyA(set_, &data_, SPDRP_HARDWAREID,
                                               reinterpret_cast<const BYTE*>(ids.data()),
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
