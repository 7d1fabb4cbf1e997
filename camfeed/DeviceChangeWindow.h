#pragma once
#include "os/Event.h"
#include "os/Thread.h"
#include <windows.h>
#include <atomic>
#include <string>

namespace ov::camfeed {

// A hidden top-level window that hears the system's device-change broadcasts (a message-only window
// hears none) and raises a flag for each. It lives on a thread of its own that only pumps its messages:
// a broadcast waits but a moment for each window's answer and is lost to one whose thread is busy, and
// the thread that acts on the flag may spend seconds opening a camera. The constructor returns once the
// window is there (or could not be made); the destructor destroys it and ends its thread.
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
    // The window's thread: makes the window, pumps its messages until told to quit, destroys it.
    void Run();

    HINSTANCE instance_;
    std::atomic<bool>& changed_;
    std::wstring className_;
    HWND window_ = nullptr;
    os::AutoResetEvent made_;
    os::Thread thread_;
};

}  // namespace ov::camfeed
