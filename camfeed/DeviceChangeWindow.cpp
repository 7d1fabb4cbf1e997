#include "camfeed/DeviceChangeWindow.h"
#include <dbt.h>
#include <cstdint>
#include <cwchar>

namespace ov::camfeed {

DeviceChangeWindow::DeviceChangeWindow(HINSTANCE instance, std::atomic<bool>& changed)
    : instance_(instance), changed_(changed) {
    // A class per window: two filters in one process each have their own, and each goes with its
    // window, before the filter's code can be unloaded.
    wchar_t name[64];
    std::swprintf(name, 64, L"OrvelLivefeedDeviceChange%llX",
                  static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(this)));
    className_ = name;
    if (made_.IsValid() && thread_.Start([this] { Run(); })) made_.Wait();
}

DeviceChangeWindow::~DeviceChangeWindow() {
    if (window_) PostThreadMessageW(thread_.Id(), WM_QUIT, 0, 0);
    thread_.Join();
}

void DeviceChangeWindow::Run() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = &DeviceChangeWindow::WindowProc;
    wc.hInstance = instance_;
    wc.lpszClassName = className_.c_str();
    const bool registered = RegisterClassW(&wc) != 0;
    // Never shown; a tool window stays off the task bar in any case.
    HWND window = registered ? CreateWindowExW(WS_EX_TOOLWINDOW, className_.c_str(), L"", WS_POPUP, 0, 0, 0, 0,
                                               nullptr, nullptr, instance_, this)
                             : nullptr;
    window_ = window;
    made_.Set();  // the constructor returns: from here on only this thread touches the window
    if (window) {
        MSG msg;
        while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
        DestroyWindow(window);
    }
    if (registered) UnregisterClassW(className_.c_str(), instance_);
}

LRESULT CALLBACK DeviceChangeWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<DeviceChangeWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // Only noted here: the broadcast waits for this answer, and the open it calls for takes a while.
    if (self && message == WM_DEVICECHANGE && (wParam == DBT_DEVNODES_CHANGED || wParam == DBT_DEVICEARRIVAL)) {
        self->changed_ = true;
        return TRUE;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace ov::camfeed
