#pragma once
#include "os/Handle.h"

namespace ov::os {

// Unnamed auto-reset event: one Set releases one waiter.
class AutoResetEvent {
public:
    AutoResetEvent() : h_(CreateEventW(nullptr, FALSE, FALSE, nullptr)) {}
    bool IsValid() const { return static_cast<bool>(h_); }
    void Set() { SetEvent(h_.Get()); }
    void Reset() { ResetEvent(h_.Get()); }
    // true when signalled within the time-out.
    bool Wait(DWORD timeoutMs = INFINITE) { return WaitForSingleObject(h_.Get(), timeoutMs) == WAIT_OBJECT_0; }
    HANDLE Get() const { return h_.Get(); }

private:
    Handle h_;
};

}  // namespace ov::os
