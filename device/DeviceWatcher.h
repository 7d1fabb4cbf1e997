#pragma once
// The watcher thread with its hidden window: it notices cameras coming and going (rescans on a device
// change), refuses a system suspend while a supported camera is attached, and keeps the flags with which
// the device list decides whether to ask the transport again. Shared by both modules; which devices count
// as cameras is the module's camera family.
#include "device/DeviceFamily.h"
#include "device/EnumerationRuns.h"
#include "os/CriticalSection.h"
#include "os/Thread.h"
#include <windows.h>
#include <atomic>
#include <cstdint>
#include <string>
#include <utility>

namespace ov::device {

class DeviceWatcher {
public:
    static constexpr wchar_t kWindowClass[] = L"DEVCHANGEHUBLINK";
    static constexpr wchar_t kWindowTitle[] = L"Orvel HUBLINK Plag and Play";
    // The answer that refuses a suspend or removal query.
    static constexpr LRESULT kDenyAnswer = 0x424D5144;

    explicit DeviceWatcher(const DeviceFamily& family = PloverDevices()) : family_(&family) {}
    DeviceWatcher(const DeviceWatcher&) = delete;
    DeviceWatcher& operator=(const DeviceWatcher&) = delete;
    ~DeviceWatcher() { Stop(); }

    // Before a start: remembers the module instance (for the window class) and clears the window and
    // camera flags. The run counters live on.
    void Init(HINSTANCE instance);
    // Starts the thread and waits until its window exists or the thread has ended. True when the thread
    // runs with its window; false while a watcher runs already, or when the thread or window failed.
    bool Start();
    // Closes the window and waits for the thread's end.
    void Stop();

    bool IsRunning() const { return windowReady_.load() != 0; }
    HWND Window() const { return window_.load(); }
    DWORD ThreadId() const { return threadId_.load(); }

    // The setup class that scans look in: "WPD" on systems from version 6.0 on, else "Image", unless
    // another class was named (tests scan a class of their own, which no other program touches).
    const char* ScanClass() const { return !scanClass_.empty() ? scanClass_.c_str() : useWpd_ ? "WPD" : "Image"; }
    void UseScanClass(std::string className) { scanClass_ = std::move(className); }
    bool UsesWpd() const { return useWpd_; }
    // Looks for a present supported camera in the setup class; stores and returns the answer. A device set
    // that cannot be read answers false and leaves the stored flag as it was.
    bool ScanForCameras(const char* className);

    bool CameraPresent();
    // An enumeration begins: the transport's answer that none of its devices is a camera of ours clears the
    // flag (ClearCameraPresent) only while no scan came after this. A scan that saw the camera plugged in
    // while the enumeration still asked the transport is newer than its answer.
    void EnumerationBegins();
    void ClearCameraPresent();

    // Device-list bookkeeping; called under the control lock only.
    bool ShouldReenumerate() { return runs_.ShouldReenumerate(CameraPresent()); }
    void CountEnumerationRun(bool flag) { runs_.CountRun(flag); }
    void RequestEnumerationRun() { runs_.RequestRun(); }
    bool RunLimitReached() const { return runs_.LimitReached(); }
    void CameraListed() { runs_.CameraListed(); }
    const EnumerationRuns& Runs() const { return runs_; }

    // The window procedure's answer for one message, callable without a window (used by the procedure).
    LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

private:
    static LRESULT CALLBACK DeviceChangeWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void ThreadProc(HANDLE readyEvent);
    LRESULT OnQueryRemove(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void SetCameraPresent(bool present);

    const DeviceFamily* family_;
    HINSTANCE instance_ = nullptr;
    std::atomic<HWND> window_{nullptr};
    std::atomic<int> windowReady_{0};
    std::atomic<DWORD> threadId_{0};
    os::Thread thread_;
    os::CriticalSection flagLock_;
    bool cameraPresent_ = false;            // guarded by flagLock_
    std::uint32_t scans_ = 0;               // scans so far, guarded by flagLock_
    std::uint32_t scansAtEnumeration_ = 0;  // scans_ as the last enumeration began, guarded by flagLock_
    bool useWpd_ = false;
    std::string scanClass_;
    EnumerationRuns runs_;
};

}  // namespace ov::device
