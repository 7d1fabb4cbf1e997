#pragma once
#include <windows.h>
#include <atomic>
#include <string>

namespace ov::camfeed {

// A hidden top-level window on the creating thread that hears the system's device-change broadcasts
// (a message-only window hears none) and raises a flag for each. The creating thread pumps its
// messages and destroys it.
class DeviceChangeWindow {
public:
    DeviceChangeWindow(HINSTANCE instance, std::atomic<bool>& changed);
    ~DeviceChangeWindow();
    DeviceChangeWindow(const DeviceChangeWindow&) = delete;
    DeviceChangeWindow& operator=(const DeviceChangeWindow&) = delete;

    // False where the system gives no window (no desktop): no change is heard then.
    bool IsOpen() const { return window_ != nullptr; }
    HWND Get() const { return window_; }

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HINSTANCE instance_;
    std::atomic<bool>& changed_;
    std::wstring className_;
    bool registered_ = false;
    HWND window_ = nullptr;
};

}  // namespace ov::camfeed
