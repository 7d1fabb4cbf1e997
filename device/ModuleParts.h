#pragma once
// What every module's device layer opens at module open and releases at module close alike: the event,
// transaction and control locks, the watcher with its hidden window, and the transport binding. The
// module's camera family and the name of its control mutex are handed in.
#include "device/ControlLock.h"
#include "device/DeviceFamily.h"
#include "device/DeviceWatcher.h"
#include "device/DriverWrapper.h"
#include <windows.h>
#include <functional>

namespace ov::device {

class ModuleParts {
public:
    ModuleParts(const DeviceFamily& family, const char* controlMutexName)
        : controlMutexName_(controlMutexName), driver_(family), watcher_(family) {}
    ModuleParts(const ModuleParts&) = delete;
    ModuleParts& operator=(const ModuleParts&) = delete;

    // How the transport is bound; a module's open command loads OvtPTP.dll from the module's own folder.
    using TransportLoader = std::function<bool(DriverWrapper&)>;
    // Creates the locks, starts the watcher (the module works without it: no rescans, no suspend
    // refusal), scans once and binds the transport. False when the transport cannot be bound: then
    // everything is released again, so that nothing of a failed open stays behind in a module that may
    // be unloaded next (no watcher thread or window, no locks). A null instance is the module that holds
    // this code (its window class is registered under it).
    bool Open(HINSTANCE instance, const TransportLoader& load);
    // Unbinds the transport, stops the watcher, deletes the locks.
    void Release();

    ControlLock& Control() { return controlLock_; }
    ControlLock& Events() { return eventLock_; }
    ControlLock& Transactions() { return transactionLock_; }
    DriverWrapper& Driver() { return driver_; }
    DeviceWatcher& Watcher() { return watcher_; }

private:
    const char* controlMutexName_;
    ControlLock controlLock_;
    ControlLock eventLock_;
    ControlLock transactionLock_;
    DriverWrapper driver_;
    DeviceWatcher watcher_;
};

}  // namespace ov::device
