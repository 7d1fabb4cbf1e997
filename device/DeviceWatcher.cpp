/*
 * Runs a thread that owns a hidden window and turns its power and device messages into camera
 * scans or refusals. Start launches the thread and waits for the window; the thread then pumps
 * messages through DeviceChangeWndProc to HandleMessage until Stop closes the window. Scans store
 * their result under flagLock_ with a running count, which lets an enumeration tell whether its
 * own answer is out of date. Init comes before Start, because the thread registers its window
 * class with the instance stored there.
 */
#include "device/DeviceWatcher.h"
#include "os/Handle.h"
#include <dbt.h>
#include <setupapi.h>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

namespace ov::device {

namespace {

std::string Upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

// The parts are compared in order of weight, the minor version counting only when the major is
// equal: 6.1 passes, while 5.1 fails although its minor part is above 0.
bool SystemIsVersion6OrLater() {
    OSVERSIONINFOEXW want{};
    want.dwOSVersionInfoSize = sizeof want;
    want.dwMajorVersion = 6;
    want.dwMinorVersion = 0;
    want.wServicePackMajor = 0;
    DWORDLONG mask = 0;
    mask = VerSetConditionMask(mask, VER_MAJORVERSION, VER_GREATER_EQUAL);
    mask = VerSetConditionMask(mask, VER_MINORVERSION, VER_GREATER_EQUAL);
    mask = VerSetConditionMask(mask, VER_SERVICEPACKMAJOR, VER_GREATER_EQUAL);
    return VerifyVersionInfoW(&want, VER_MAJORVERSION | VER_MINORVERSION | VER_SERVICEPACKMAJOR, mask) != FALSE;
}

// The first string of a device's hardware-id list, upper-cased; empty when it has none.
std::string FirstHardwareId(HDEVINFO set, SP_DEVINFO_DATA& device) {
    DWORD size = 0;
    // This first call has no buffer and only asks for the size, so its return value is not used; a
    // size still at 0 means there is no id to read.
    SetupDiGetDeviceRegistryPropertyA(set, &device, SPDRP_HARDWAREID, nullptr, nullptr, 0, &size);
    if (size == 0) return {};
    std::vector<char> buffer(size + 2, '\0');  // room for the list's terminators even when the system omits them
    if (!SetupDiGetDeviceRegistryPropertyA(set, &device, SPDRP_HARDWAREID, nullptr,
                                           reinterpret_cast<BYTE*>(buffer.data()), size, nullptr))
        return {};
    // The property is a list of NUL-terminated strings, so building the string from the pointer
    // stops after the first id.
    return Upper(std::string(buffer.data()));
}

}  // namespace

void DeviceWatcher::Init(HINSTANCE instance) {
    instance_ = instance;
    window_ = nullptr;
    windowReady_ = 0;
    SetCameraPresent(false);
    CountEnumerationRun(false);
    useWpd_ = false;
}

bool DeviceWatcher::Start() {
    if (window_.load() || windowReady_.load() == 1 || thread_.IsRunning()) return false;
    // Collects the ended thread before the same object is started again.
    thread_.Join();  // a thread that ended on its own
    useWpd_ = SystemIsVersion6OrLater();

    os::Handle ready(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    if (!ready) return false;
    HANDLE readyEvent = ready.Get();
    if (!thread_.Start([this, readyEvent] { ThreadProc(readyEvent); })) return false;
    // Until the window exists, or the thread gave up without one: never longer.
    HANDLE waits[2] = {readyEvent, thread_.Get()};
    // The event has index 0 and the thread index 1, so any result but WAIT_OBJECT_0 means no
    // window came up. If both are signalled, the lower index wins and the start counts as done.
    DWORD which = WaitForMultipleObjects(2, waits, FALSE, INFINITE);
    if (which != WAIT_OBJECT_0) {
        thread_.Join();
        threadId_ = 0;
        return false;
    }
    return true;
}

void DeviceWatcher::Stop() {
    // A window can be destroyed only by its own thread, so the close is posted: default handling
    // of WM_CLOSE destroys the window, WM_DESTROY posts the quit message, and GetMessageW returns
    // 0, ending the loop that Join waits for. The exchange keeps a second Stop from posting again.
    if (HWND window = window_.exchange(nullptr)) PostMessageW(window, WM_CLOSE, 0, 0);
    thread_.Join();
    threadId_ = 0;
}

void DeviceWatcher::ThreadProc(HANDLE readyEvent) {
    threadId_ = GetCurrentThreadId();
    WNDCLASSW wc{};
    wc.style = 0;
    wc.lpfnWndProc = &DeviceWatcher::DeviceChangeWndProc;
    wc.hInstance = instance_;
    wc.hIcon = LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_APPLICATION));
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszMenuName = nullptr;
    wc.lpszClassName = kWindowClass;
    RegisterClassW(&wc);

    HWND window = CreateWindowW(kWindowClass, kWindowTitle, WS_OVERLAPPED, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                CW_USEDEFAULT, nullptr, nullptr, instance_, this);
    // Both fields are set before the event, so they are already valid when Start returns. Without
    // a window the event stays unsignalled, and the thread's end is what wakes Start.
    if (window) {
        window_ = window;
        windowReady_ = 1;
        SetEvent(readyEvent);
        MSG msg;
        while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        window_ = nullptr;
    }
    windowReady_ = 0;
    UnregisterClassW(kWindowClass, instance_);
}

LRESULT CALLBACK DeviceWatcher::DeviceChangeWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The object pointer given to CreateWindowW arrives with this message and is kept in the
    // window's user data. Messages that come earlier find no pointer and get default handling.
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<DeviceWatcher*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self) return DefWindowProcW(window, message, wParam, lParam);
    return self->HandleMessage(window, message, wParam, lParam);
}

LRESULT DeviceWatcher::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    case WM_POWERBROADCAST:
        // Scans afresh instead of using the stored flag, so the answer reflects the devices
        // present at the time of the query.
        if (wParam == PBT_APMQUERYSUSPEND && ScanForCameras(ScanClass())) return kDenyAnswer;
        break;
    case WM_DEVICECHANGE:
        if (wParam == DBT_DEVICEQUERYREMOVE) return OnQueryRemove(window, message, wParam, lParam);
        if (wParam == DBT_DEVNODES_CHANGED) ScanForCameras(ScanClass());
        break;
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// Refuses only when the device node's registry key can be read and its text names a camera of the
// family; every other case falls through to default handling. A node 0xC1A, for example, is looked
// up under "Config Manager\Enum\C1A".
LRESULT DeviceWatcher::OnQueryRemove(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto* header = reinterpret_cast<const DEV_BROADCAST_HDR*>(lParam);
    if (header && header->dbch_devicetype == DBT_DEVTYP_DEVNODE) {
        const auto* node = reinterpret_cast<const DEV_BROADCAST_DEVNODE*>(lParam);
        char keyName[64];
        std::snprintf(keyName, sizeof keyName, "Config Manager\\Enum\\%lX",
                      static_cast<unsigned long>(node->dbcd_devnode));
        HKEY key = nullptr;
        if (RegOpenKeyExA(HKEY_DYN_DATA, keyName, 0, KEY_READ, &key) == ERROR_SUCCESS) {
            // One byte longer than the size offered to the query, and zeroed, so the text stays
            // terminated even when the value fills all 256 bytes.
            char value[257] = {};
            DWORD size = 256;
            bool deny = false;
            if (RegQueryValueExA(key, "HardWareKey", nullptr, nullptr, reinterpret_cast<BYTE*>(value), &size) ==
                ERROR_SUCCESS) {
                std::string text = Upper(std::string(value, strnlen(value, 256)));
                deny = text.find("ORVEL") != std::string::npos && family_->isRemovalKey(text);
            }
            RegCloseKey(key);
            if (deny) return kDenyAnswer;
        }
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

bool DeviceWatcher::ScanForCameras(const char* className) {
    // The first class of that name.
    DWORD found = 0;
    // Asks only for the number of classes with this name, which sizes the vector for the second
    // call. The early returns from here on leave both the stored flag and the scan count
    // untouched.
    SetupDiClassGuidsFromNameA(className, nullptr, 0, &found);
    if (found == 0) return false;
    std::vector<GUID> guids(found);
    if (!SetupDiClassGuidsFromNameA(className, guids.data(), found, &found) || found == 0) return false;
    HDEVINFO set = SetupDiGetClassDevsA(&guids[0], nullptr, nullptr, DIGCF_PRESENT);
    if (set == INVALID_HANDLE_VALUE) return false;
    bool present = false;
    SP_DEVINFO_DATA device{};
    device.cbSize = sizeof device;
    for (DWORD i = 0; SetupDiEnumDeviceInfo(set, i, &device); ++i) {
        if (family_->isSupportedHardwareId(FirstHardwareId(set, device))) present = true;
    }
    SetupDiDestroyDeviceInfoList(set);
    SetCameraPresent(present);
    return present;
}

void DeviceWatcher::SetCameraPresent(bool present) {
    os::LockGuard guard(flagLock_);
    cameraPresent_ = present;
    // Counts every stored result, even one equal to the last, because ClearCameraPresent compares
    // counts and not flag values.
    ++scans_;
}

bool DeviceWatcher::CameraPresent() {
    os::LockGuard guard(flagLock_);
    return cameraPresent_;
}

void DeviceWatcher::EnumerationBegins() {
    os::LockGuard guard(flagLock_);
    scansAtEnumeration_ = scans_;
}

void DeviceWatcher::ClearCameraPresent() {
    os::LockGuard guard(flagLock_);
    // If the enumeration began at count 4 and a scan has since made it 5, the flag stays as that
    // scan left it; at 4 still, it is cleared. Comparing and clearing under one lock keeps a scan
    // from slipping in between.
    if (scans_ == scansAtEnumeration_) cameraPresent_ = false;
}

}  // namespace ov::device
