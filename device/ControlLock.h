#pragma once
// A lock of the device layer: a critical section of this process, or a named mutex shared by every
// process that loads the module. Taking it does nothing while it is not enabled.
#include "os/CriticalSection.h"
#include "os/NamedMutex.h"
#include <cstdint>
#include <optional>

namespace ov::device {

class ControlLock {
public:
    ControlLock() = default;
    ControlLock(const ControlLock&) = delete;
    ControlLock& operator=(const ControlLock&) = delete;

    // Enables it as a critical section; nothing when already enabled.
    void EnableCriticalSection();
    // Enables it as the named mutex (created if missing, never owned at creation); false when the system
    // refuses the mutex (the lock then stays disabled).
    bool EnableNamedMutex(const char* name);
    // Deletes the section or closes the mutex handle and disables the lock.
    void Disable();

    bool Enabled() const { return enabled_; }
    bool UsesMutex() const { return useMutex_; }

    void Enter();
    // Enter with a limit on the wait for the named mutex (a critical section is entered as by Enter);
    // false when the mutex stayed held by another thread or process that long.
    bool EnterFor(std::uint32_t timeoutMs);
    void Leave();

private:
    bool enabled_ = false;
    bool useMutex_ = false;
    std::optional<os::CriticalSection> section_;
    os::NamedMutex mutex_;
};

}  // namespace ov::device
